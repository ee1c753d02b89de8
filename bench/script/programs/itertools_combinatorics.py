# itertools.product and combinations, each over about 100,000 tuples.
import itertools

count = 0
total = 0
for a, b in itertools.product(range(100), range(1000)):
    total += a ^ b
    count += 1
for a, b, c in itertools.combinations(range(85), 3):
    total += a + b - c
    count += 1
print(count, total)
