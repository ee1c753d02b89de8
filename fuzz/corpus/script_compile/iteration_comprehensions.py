# Comprehensions run in their own scopes, as CPython 3.11 does.
print([x * y for x in range(1, 4) for y in range(x) if (x + y) % 2])
print([[j for j in range(i)] for i in range(4)])
print({x % 3 for x in range(10)}, {k: v for k, v in zip("abc", range(3))}, {x: x * x for x in range(4) if x})
x = "outer"
print([x for x in range(3)], x)
g = (x * 2 for x in range(3))
print(x, list(g), list(g))
def make():
    items = [lambda: i for i in range(3)]
    return [f() for f in items]
print(make())
def closures():
    return [(lambda y: lambda: y)(i)() for i in range(3)]
print(closures())
class Holder:
    values = [1, 2, 3]
    doubled = [v * 2 for v in values]
    try:
        broken = [v * scale for v in values]
    except NameError as e:
        err = str(e)
    scale = 3
print(Holder.doubled, Holder.err)
# The first iterable is evaluated at once, the rest lazily.
def noisy(label, items):
    print("evaluating", label)
    return items
gen = (a + b for a in noisy("first", [1, 2]) for b in noisy("second", [10]))
print("made generator")
print(list(gen))
try:
    (z for z in 5)
except TypeError as e:
    print("TypeError:", e)
print(sum(x for x in range(10) if x % 2), any(c == "q" for c in "quick"), all(n > 0 for n in []))
matrix = [[1, 2, 3], [4, 5, 6]]
print([[row[i] for row in matrix] for i in range(3)], [v for row in matrix for v in row])
print({(a, b): a * b for a in range(2) for b in range(2)})
def gen_in_gen():
    return list((y for y in (x * 2 for x in range(3))))
print(gen_in_gen())
def uses_walrus():
    data = [1, 2, 3, 4]
    picked = [y for x in data if (y := x * 10) > 15]
    return picked, y
print(uses_walrus())
def comprehension_reads_enclosing(n):
    return [n * k for k in range(3)]
print(comprehension_reads_enclosing(5))
print([i for i in range(3) if i != 1 if i != 2], [(i, j) for i in range(2) for j in "ab"])
