# One million draws below 1000 from the package's replayable generator:
# 64-bit state arithmetic that leaves the small-integer range at every step.
from vastrel.rng import Random

r = Random(42, 54)
randbelow = r.randbelow
total = 0
for _ in range(1000000):
    total += randbelow(1000)
print(total, r.getstate())
