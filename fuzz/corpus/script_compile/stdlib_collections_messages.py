# expected output written by hand: the runtime differs from CPython here on purpose.
# The runtime's own texts for wrong calls, where they differ from CPython's.
from collections import namedtuple, deque

P = namedtuple("P", "a b", defaults=[2])
print(P(1), repr(P(a=0, b=1)))
print(P(1)._replace(b=5, zz=9))
for args, kwargs in (((1, 2, 3), {}), ((), {}), ((1,), {"c": 3}), ((1,), {"a": 3})):
    try:
        P(*args, **kwargs)
    except TypeError as e:
        print("TypeError", e)
for bad in ("Bad Name", "9lives"):
    try:
        namedtuple(bad, "a")
    except ValueError as e:
        print("ValueError", e)
try:
    namedtuple("T", "ok é")
except ValueError as e:
    print("ValueError", e)
print(namedtuple("T", "a", rename=True, module="m")(1))
try:
    deque([1, 2]).index(3)
except ValueError as e:
    print("ValueError", e)
print(deque([1, 2, 1]).index(1, 1))
