import copy
from collections import namedtuple


class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def __repr__(self):
        return "Point(%r, %r)" % (self.x, self.y)


class Custom:
    def __init__(self, v):
        self.v = v

    def __copy__(self):
        return Custom("copied " + self.v)

    def __deepcopy__(self, memo):
        return Custom("deep " + self.v)


class MyList(list):
    pass


class MyDict(dict):
    pass


inner = [1, 2]
outer = [inner, inner, {"k": inner}]
s = copy.copy(outer)
print(s == outer, s is outer, s[0] is inner)
d = copy.deepcopy(outer)
print(d == outer, d[0] is inner, d[0] is d[1], d[2]["k"] is d[0])

cyc = [1]
cyc.append(cyc)
dc = copy.deepcopy(cyc)
print(dc[1] is dc, dc is not cyc)

t = (1, 2, "x")
print(copy.copy(t) is t, copy.deepcopy(t) is t)
t2 = (1, [2])
dt2 = copy.deepcopy(t2)
print(dt2 == t2, dt2 is t2, dt2[1] is t2[1])
fs = frozenset({1, 2})
print(copy.copy(fs) is fs)

for atom in (None, True, 3, 2.5, "s", b"b", int, range(3), len):
    print(copy.copy(atom) is atom, copy.deepcopy(atom) is atom)

p = Point([1], 2)
cp = copy.copy(p)
dp = copy.deepcopy(p)
print(cp, dp, cp.x is p.x, dp.x is p.x, type(dp).__name__)

c = Custom("a")
print(copy.copy(c).v, copy.deepcopy(c).v)

N = namedtuple("N", "a b")
n = N([1], 2)
dn = copy.deepcopy(n)
print(dn, type(dn).__name__, dn.a is n.a, copy.copy(n) is n)

ml = MyList([[1], 2])
cml = copy.copy(ml)
dml = copy.deepcopy(ml)
print(type(cml).__name__, cml, cml[0] is ml[0], type(dml).__name__, dml, dml[0] is ml[0])
md = MyDict(a=[1])
dmd = copy.deepcopy(md)
print(type(dmd).__name__, dmd, dmd["a"] is md["a"])

st = {1, 2}
print(copy.copy(st) == st, copy.copy(st) is st, copy.deepcopy(st) == st)
ba = bytearray(b"xy")
print(copy.copy(ba), copy.deepcopy(ba) is ba)
sd = {"a": [1], "b": (2, 3)}
dsd = copy.deepcopy(sd)
print(dsd, dsd["a"] is sd["a"])
print(issubclass(copy.Error, Exception))
memo = {}
x = [1]
y = copy.deepcopy([x, x], memo)
print(y[0] is y[1], memo[id(x)] is y[0])
