# Containers that hold themselves write "..." where they recur.
from collections import OrderedDict, defaultdict

l = []
l.append(l)
print(repr(l), str(l), "%s" % l, "{}".format(l), f"{l!r}")
d = {}
d[1] = d
print(d)
l = []
t = (l,)
l.append(t)
print(repr(t), repr(l))
o = OrderedDict()
o[1] = o
print(o)
dd = defaultdict(list)
dd[1] = dd
print(dd)


class L(list):
    pass


x = L()
x.append(x)
print(x)


class S(set):
    pass


class N:
    def __repr__(self):
        return "N(%r)" % (self.s,)


s = set()
n = N()
n.s = s
s.add(n)
print(s)
s2 = S()
n.s = s2
s2.add(n)
print(s2, str(s2))
fs = frozenset([n])
n.s = fs
print(fs)
d = {}
d["k"] = d.values()
print(d)
d = {}
d["k"] = d.items()
print(d)
a = [1]
b = [a, a]
print(b, [b, b])
print(frozenset([1, 2]), frozenset(), set(), S())
