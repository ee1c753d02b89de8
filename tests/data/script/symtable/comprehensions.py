def f(data, limit):
    evens = [v for v in data if v % 2 == 0 and v < limit]
    table = {k: [w for w in v if w != k] for k, v in data.items()}
    unique = {a * b for a in data for b in range(limit)}
    gen = (x + limit for x in data)
    if any((last := v) > limit for v in data):
        return last
    return evens, table, unique, gen
square = lambda n, *, scale=1: n * n * scale
adders = [lambda y, z=z: y + z for z in range(3)]
