# dict(), dict.update, {**m} and f(**m) read dict subclasses and any object
# with keys() as mappings, as CPython does.
class M:
    def keys(self):
        return ['a', 'b']

    def __getitem__(self, k):
        return k * 2


print(dict(M()))
d = {}
d.update(M())
print(d)


class D(dict):
    def __iter__(self):
        return iter(['zz'])

    def __getitem__(self, k):
        return 7


e = D(a=1)
print(dict(e))
f = {}
f.update(e)
print(f)


class P(dict):
    def __getitem__(self, k):
        return 5


print(dict(P(a=1)), dict([('x', 1)], y=2), dict(M(), z=3))
try:
    dict(5)
except TypeError as t:
    print(t)
try:
    dict([1])
except TypeError as t:
    print(t)


def kw(**k):
    return k


print({**M()}, kw(**M()), {**P(a=1)}, kw(**P(a=1)), {**D(a=1)})
for bad in ([('a', 1)], 5):
    try:
        print({**bad})
    except TypeError as t:
        print(t)
    try:
        print(kw(**bad))
    except TypeError as t:
        print(t)


class N:
    def keys(self):
        return [1]

    def __getitem__(self, k):
        return k


try:
    kw(**N())
except TypeError as t:
    print(t)
print({**N()})
