# The methods of list, tuple, dict, set and frozenset.
l = [1, 2, 3]
l.extend(range(4, 6)); l.insert(0, 0); l.insert(-1, 9); l.insert(100, 7)
print(l, l.count(9), l.index(9), l.index(3, 2, 5))
l.remove(9); l.reverse(); print(l, l.pop(), l.pop(0), l)
c = l.copy(); c.append(1); print(l, c)
l.extend(l); print(l)
l.clear(); print(l)
for f in (lambda: [1].index(2), lambda: [1].remove(2), lambda: [].pop(), lambda: [1].insert("a", 2), lambda: [1, 2].index(1, 1)):
    try:
        f()
    except Exception as e:
        print(type(e).__name__ + ":", e)
t = (1, 2, 2, 3)
print(t.count(2), t.index(3))
try:
    t.index(5)
except ValueError as e:
    print("ValueError:", e)
d = {"a": 1}
d.update({"b": 2}, c=3); d.update([("d", 4)])
print(d, d.pop("a"), d.pop("zz", None), d.setdefault("b", 0), d.setdefault("e", 5), d)
print(d.popitem(), d, d.copy(), dict.fromkeys(["x", "y"]), dict.fromkeys("ab", 0))
try:
    d.pop("nope")
except KeyError as e:
    print("KeyError:", e)
try:
    {}.popitem()
except KeyError as e:
    print("KeyError:", e)
d.clear(); print(d)
s = {3, 1, 2}
s.add(4); s.discard(10); s.remove(1)
print(sorted(s), sorted(s.union([7], (8,))), sorted(s.intersection({2, 3, 99})), sorted(s.difference([2])))
print(sorted(s.symmetric_difference({3, 50})), s.issubset({2, 3, 4, 5}), s.issuperset([2]), s.isdisjoint([9]))
print(sorted(s | {0}), sorted(s & {2, 4}), sorted(s - {2}), sorted(s ^ {2, 9}))
print(s <= {2, 3, 4}, s < {2, 3, 4}, s >= {2}, s > s, s == {4, 3, 2}, s != {2})
u = set(); u.update([1, 2], {3}); u.intersection_update([1, 2, 5]); print(sorted(u))
u.difference_update({1}); print(sorted(u)); u.symmetric_difference_update({2, 6}); print(sorted(u))
u |= {7}; u &= {7, 6}; u -= {6}; print(sorted(u), u.pop(), u)
try:
    u.pop()
except KeyError as e:
    print("KeyError:", e)
try:
    u.remove(3)
except KeyError as e:
    print("KeyError:", e)
f = frozenset([1, 2])
print(type(f | {3}).__name__, sorted(f.union([5])), type(f.copy()).__name__, f.issubset([1, 2, 3]))
