from collections import OrderedDict, namedtuple, deque, defaultdict, Counter

od = OrderedDict()
od["b"] = 1
od["a"] = 2
od.move_to_end("b")
print(list(od.items()))

Point = namedtuple("Point", "x, y")
p = Point(1, y=2)
print(p, p.x, p.y, p[0], type(p).__name__, Point._fields, isinstance(p, tuple))
print(Point._make([3, 4]), p._replace(x=9), p._asdict())
Row = namedtuple("Row", ["a", "b", "c"], defaults=[5, 6])
print(Row(1), Row(1, 2, 3), Row._field_defaults, Row(a=0, c=1))
print(Point(1, 2) == (1, 2), hash(Point(1, 2)) == hash((1, 2)))
x, y = Point(7, 8)
print(x, y)
try:
    Point("a", "b") .x = 1
except AttributeError:
    print("AttributeError")
for bad in ("1x", "a-b"):
    try:
        namedtuple("T", [bad])
    except ValueError:
        print("ValueError", bad)

d = deque([1, 2, 3])
d.append(4)
d.appendleft(0)
print(d, len(d), d[0], d[-1], 3 in d, 9 in d)
print(d.pop(), d.popleft(), d)
d.extend([5, 6])
d.extendleft([-1, -2])
print(d, list(reversed(d)))
d.rotate()
print(d)
d.rotate(-2)
print(d)
d.reverse()
print(d, d.count(5), d.index(5))
d.insert(2, "i")
d.remove("i")
d[0] = "first"
del d[1]
print(d, bool(d), bool(deque()))
d.clear()
print(d, len(d))
try:
    d.pop()
except IndexError as e:
    print("IndexError", e)
try:
    d.popleft()
except IndexError as e:
    print("IndexError", e)
try:
    deque([1])[5]
except IndexError as e:
    print("IndexError", e)
m = deque(maxlen=3)
for i in range(1, 6):
    m.append(i)
print(m, m.maxlen)
m.appendleft(0)
print(m)
m.extendleft([10, 11])
print(m)
try:
    m.insert(0, 1)
except IndexError as e:
    print("IndexError", e)
try:
    deque(maxlen=-1)
except ValueError as e:
    print("ValueError", e)
q = deque()
for i in range(100):
    q.append(i)
total = 0
while len(q) > 3:
    total += q.popleft()
    q.appendleft(q.popleft())
    q.append(q.popleft())
print(total, q, len(q))
print(deque([1, 2]) == deque([1, 2]), deque([1]) == [1], deque([1, 2]).copy(), deque("ab") + deque("c"))
z = deque(maxlen=0)
z.append(1)
print(z)

dd = defaultdict(list)
dd["a"].append(1)
dd["a"].append(2)
dd["b"]
print(dd, dd["a"], len(dd), "c" in dd)
ic = defaultdict(int, {"x": 1})
ic["y"] += 2
print(ic, ic.copy(), type(ic.copy()).__name__, ic.copy().default_factory)
nd = defaultdict()
try:
    nd["missing"]
except KeyError as e:
    print("KeyError", e)
print(nd)

c = Counter("abca")
print(c.most_common(), c.most_common(1), c["z"], "z" in c)
print(c)
c.update("bbz")
c.update({"a": 3})
c.update(q=2)
print(c, c.total())
c.subtract("aaa")
c.subtract({"q": 5})
print(c)
print(sorted(Counter(a=2, b=1).elements()))
a = Counter(a=3, b=1, c=-1)
b = Counter(a=1, b=2, d=-2)
print(a + b, a - b, a | b, a & b, +a, -a)
print(Counter(), Counter(a=1).copy(), Counter(["x", "y", "x"]))
e = Counter("hello")
del e["l"]
del e["nothing"]
print(e, e.most_common(2))
