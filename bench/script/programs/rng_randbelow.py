# One million draws below 1000 from the package's replayable generator:
# 64-bit state arithmetic that leaves the small-integer range at every step.
import sys

try:
    import __future__
except ImportError:
    # The benchmark's bare interpreter carries no standard library; the
    # package's modules need only this name of it.
    class __future__:
        annotations = True

    sys.modules["__future__"] = __future__
try:
    from vastrel.rng import Random
except ImportError:
    # CPython timing this file from elsewhere: the package is linked beside it
    # (and left without compiled files).
    import os

    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
    from vastrel.rng import Random

r = Random(42, 54)
randbelow = r.randbelow
total = 0
for _ in range(1000000):
    total += randbelow(1000)
print(total, r.getstate())
