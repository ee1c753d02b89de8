# A module's namespace is its __dict__: vars() and dir() read it, and it is
# the very mapping the module's own code sees as globals().
import _helper

names = vars(_helper)
print(type(names).__name__, names is _helper.__dict__)
print(sorted(name for name in names if not name.startswith("__")))
print([name for name in dir(_helper) if not name.startswith("__")])
print(names["__name__"])
_helper.__dict__["added"] = 5
print(_helper.added)
try:
    _helper.missing
except AttributeError as e:
    print(e)
