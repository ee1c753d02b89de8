# Container methods on classes derived from list and dict, and methods through their type.
class L(list):
    pass
l = L([3, 1, 2])
l.sort()
print(l, l.index(2), l.count(3), l.copy(), sorted(l, reverse=True))
class D(dict):
    pass
d = D(a=1)
d.update(b=2)
print(d, d.pop("a"), d.copy())
class S:
    pass
s = {1, 2}
print(sorted(s | {3}), sorted(s.union({4})))
e = ValueError("x")
e.__traceback__ = None
print(e.__traceback__)
print(list.append, str.lower("ABC"), dict.get({1: 2}, 1))
try:
    list.append(3, 4)
except TypeError as e:
    print(e)
