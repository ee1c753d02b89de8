# Positional, keyword, default, keyword-only and positional-only parameters,
# *args and **kwargs, all bound as the reference interpreter binds them.
def f(a, b, c=3, *rest, d, e=5, **extra):
    print(a, b, c, rest, d, e, extra)

f(1, 2, d=4)
f(1, 2, 30, 40, 50, d=4, e=6, z=7, y=8)
f(b=2, a=1, d=0)


def p(x, y, /, z, *, w):
    return x * 1000 + y * 100 + z * 10 + w

print(p(1, 2, 3, w=4), p(1, 2, z=3, w=4))


def kw(**options):
    return list(options)

print(kw(), kw(b=1, a=2))


def va(*items):
    return len(items), items

print(va(), va(1), va(1, "two", [3]))


def defaults(a, b=[], c=None):
    b.append(a)
    return b, c

print(defaults(1), defaults(2), defaults(3, [9]))

lam = lambda x, y=10: x + y
print(lam(1), lam(1, 2), (lambda *a, **k: (a, k))(1, k=2))


def deep(n):
    return n if n == 0 else deep(n - 1) + 1

print(deep(500))
