import sys

sys.modules["_blocked"] = None
try:
    import _blocked
except ModuleNotFoundError as e:
    print("import:", type(e).__name__, e)
try:
    from _blocked import anything
except ImportError as e:
    print("from:", type(e).__name__, e)
print("still there:", sys.modules["_blocked"])
sys.modules["_helper"] = None
try:
    import _helper
except ImportError as e:
    print("a real module blocked:", e)
del sys.modules["_helper"]
import _helper
print("unblocked:", type(_helper).__name__)
del sys.modules["_blocked"]
import _blocked
