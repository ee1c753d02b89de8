# ucollections: OrderedDict operations and namedtuple classes.
import ucollections
from ucollections import OrderedDict, namedtuple

d = OrderedDict()
print(d, len(d), isinstance(d, dict), type(d).__name__)
for k in "bdcae":
    d[k] = ord(k)
print(d)
d.move_to_end("b")
d.move_to_end("e", last=False)
print(list(d), d["a"], d.get("z", 0), "c" in d)
print(d.popitem(), d.popitem(last=False), d.popitem(False), d)
del d["c"]
d["x"] = [1, OrderedDict(y=2)]
print(d, list(d.items()), list(d.values()))
a = OrderedDict([("a", 1), ("b", 2)])
b = OrderedDict([("b", 2), ("a", 1)])
print(a == b, a == dict(b), dict(a) == b, a != b, OrderedDict(a) == a)
print(OrderedDict({"k": 1}, z=3), OrderedDict(a))
for call in (lambda: OrderedDict().popitem(), lambda: a.move_to_end("zz"), lambda: a.move_to_end([]),
             lambda: a.popitem(1, 2), lambda: a.move_to_end()):
    try:
        call()
    except Exception as e:
        print(type(e).__name__, e)

Point = namedtuple("Point", "x y")
p = Point(1, y=2)
print(p, p.x, p.y, p[0], p[-1], len(p), p == (1, 2), isinstance(p, tuple), hash(p) == hash((1, 2)))
x, y = p
print(x, y, p._fields, p._asdict(), p._replace(x=10), Point._make([5, 6]), p + (3,), p[:1])
print(Point.__doc__, Point.x.__doc__, Point.__name__, Point._field_defaults)
Color = namedtuple("Color", ["red", "green", "blue"], defaults=(0, 255))
print(Color(1), Color(1, 2), Color(1, 2, 3), Color._field_defaults)
Renamed = namedtuple("Renamed", "a def a _b 1c", rename=True)
print(Renamed._fields, Renamed(1, 2, 3, 4, 5))
print(namedtuple("Commas", "a, b,c")(1, 2, 3), namedtuple("Empty", "")())


class Vec(namedtuple("Vec", "x y")):
    def norm1(self):
        return abs(self.x) + abs(self.y)


v = Vec(3, -4)
print(v, v.norm1(), Point(2, 1) > Point(1, 5), Point(1, 2) < Point(1, 5))

for call in (lambda: setattr(p, "x", 3), lambda: Point(1), lambda: Point(1, 2, 3), lambda: Point(1, y=2, z=3),
             lambda: Point(1, x=2), lambda: namedtuple("P", "x x"), lambda: namedtuple("P", "_x"),
             lambda: namedtuple("P", "def"), lambda: namedtuple("1P", "x"), lambda: Point(),
             lambda: namedtuple("Q", "a b c")(), lambda: Color(), lambda: Color(1, 2, 3, 4),
             lambda: Point._make([1]), lambda: p._replace(z=1), lambda: namedtuple("D", "a", defaults=(1, 2))):
    try:
        call()
    except Exception as e:
        print(type(e).__name__, e)
