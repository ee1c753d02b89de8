# Class creation: __init_subclass__ with keywords, metaclass=type, class
# decorators, class attributes and TypeError texts of bad calls.
registry = []


class Plugin:
    def __init_subclass__(cls, kind="plain", **extra):
        super().__init_subclass__(**extra)
        registry.append((cls.__name__, kind))


class Alpha(Plugin, kind="alpha"):
    pass


class Beta(Plugin):
    pass


class Gamma(Alpha, metaclass=type):
    pass


print(registry)
try:
    class Wrong(Plugin, colour="red"):
        pass
except TypeError as e:
    print("TypeError:", e)


def tagged(cls):
    cls.tag = "tagged " + cls.__name__
    return cls


@tagged
class Thing:
    count = 0

    def __init__(self, name):
        Thing.count += 1
        self.name = name

    def rename(self, name):
        self.name = name
        return self


t = Thing("one").rename("two")
print(t.name, Thing.count, Thing.tag, t.tag, type(t) is Thing, t.__class__.__name__)
try:
    Thing()
except TypeError as e:
    print("TypeError:", e)
try:
    Thing("a", "b")
except TypeError as e:
    print("TypeError:", e)
try:
    t.rename()
except TypeError as e:
    print("TypeError:", e)
try:
    Plugin(1)
except TypeError as e:
    print("TypeError:", e)


class Counter:
    total = 0

    def bump(self):
        self.total += 1
        return self.total


c = Counter()
print(c.bump(), c.bump(), Counter.total, c.total)
Counter.total = 10
print(Counter().bump(), c.bump())
m = c.bump
print(m(), m.__self__ is c if hasattr(m, "__self__") else "no __self__")
print(Thing.__name__, Thing.__qualname__, Thing.__module__, Thing.__doc__)
