# Dict views follow the dict, act as sets for keys and items, and every
# iterator refuses to go on once its container changed size.
d = {"a": 1, "b": 2, "c": 3}
k, v, i = d.keys(), d.values(), d.items()
print(k, v, i)
print(len(k), len(v), len(i), "a" in k, "z" in k, 2 in v, 9 in v, ("a", 1) in i, ("a", 2) in i, "a" in i)
d["d"] = 4
del d["a"]
print(list(k), list(v), list(i), len(k))
# (str hashes vary between runs of the reference, so sets of str are shown
# by their size and members)
def members(s, *names):
    return len(s), [n for n in names if n in s]
print(members(k & {"b", "x"}, "b", "x"), members(k - ["c"], "b", "c", "d"), members(k | {"z"}, "b", "z"))
print(members(k ^ {"b", "q"}, "b", "c", "d", "q"), members({"b", "q"} & k, "b", "q"))
print(members(["b", "c", "e"] - d.keys(), "b", "e"), type(k & k).__name__)
print(members(i & {("b", 2), ("c", 0)}, ("b", 2), ("c", 0)), members(i - {("b", 2)}, ("b", 2), ("c", 3), ("d", 4)))
for key, value in d.items():
    print(key, value, end=" ")
print()
n = {1: "x", 2: "y"}
print([x for x in n.keys() | [3, 4]], [x for x in n.keys() & range(2, 9)])
try:
    v & {1}
except TypeError as e:
    print("TypeError:", e)
try:
    k + 1
except TypeError as e:
    print("TypeError:", e)
try:
    for key in d:
        d[key + "!"] = 0
except RuntimeError as e:
    print("RuntimeError:", e)
d = {"x": 1, "y": 2}
try:
    for val in d.values():
        del d["y"]
except RuntimeError as e:
    print("RuntimeError:", e)
d = {"x": 1, "y": 2}
for key in d:
    d[key] = d[key] * 10
print(d)
d = {"x": 1}
it = iter(d.items())
d["y"] = 2
for attempt in range(2):
    try:
        next(it)
    except RuntimeError as e:
        print("again:", e)
s = {1, 2, 3}
try:
    for x in s:
        s.add(x + 10)
except RuntimeError as e:
    print("RuntimeError:", e)
done = iter({"q": 1})
print(list(done))
print(list(done))
empty = {}
print(empty.keys(), empty.items(), list(empty.values()))
nested = {"outer": {"inner": 1}}
print(nested.items(), list(nested.values())[0].keys())
r = {"a": 1, "b": 2, "c": 3}
del r["b"]
r["d"] = 4
print(list(reversed(r)), list(reversed(r.values())), list(reversed(r.items())), list(reversed({})))
rit = reversed(r)
print(next(rit))
r["e"] = 5
try:
    next(rit)
except RuntimeError as e:
    print("RuntimeError:", e)
try:
    reversed({1, 2})
except TypeError as e:
    print("TypeError:", e)
