# Comprehensions of every kind, nested ones, and dict views walked while
# building new containers.
total = 0
for round_ in range(30):
    squares = [x * x for x in range(2000)]
    evens = [v for v in squares if v % 2 == 0]
    grid = [[i * j for j in range(20)] for i in range(50)]
    flat = [v for row in grid for v in row if v % 3]
    table = {i: i * 3 for i in range(1000)}
    inverted = {v: k for k, v in table.items()}
    keys = [k for k in table.keys() if k in inverted]
    residues = {v % 97 for v in flat}
    total += len(evens) + len(flat) + sum(inverted.values()) + len(keys) + len(residues)
    total += sum(x for x in squares if x % 7 == 1)
print(total)
