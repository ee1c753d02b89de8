# __new__ and __init__, type() with three arguments, __class_getitem__ and
# the attributes of classes and bound methods.
class Singleton:
    made = None

    def __new__(cls, *args):
        if cls.made is None:
            cls.made = super().__new__(cls)
            print("new", cls.__name__, args)
        return cls.made

    def __init__(self, value):
        print("init", value)
        self.value = value


a = Singleton(1)
b = Singleton(2)
print(a is b, a.value)


class Other:
    def __new__(cls, n):
        if n < 0:
            return "negative"
        return object.__new__(cls)

    def __init__(self, n):
        self.n = n


print(Other(-1), Other(3).n, type(Other(4)).__name__)


def describe(self):
    return "point " + str(self.x)


Point = type("Point", (), {"x": 5, "describe": describe})
p = Point()
print(p.describe(), Point.__name__, Point.x, isinstance(p, Point), type(p) is Point)
Point3 = type("Point3", (Point,), {"z": 1})
print(Point3().describe(), Point3.z, [c.__name__ for c in Point3.__mro__])


class Box:
    def __class_getitem__(cls, item):
        return cls.__name__ + "[" + item.__name__ + "]"


print(Box[int], Box[str])
try:
    Point[int]
except TypeError as e:
    print("TypeError:", e)


class Walker:
    def walk(self, steps):
        return steps * 2


w = Walker()
m = w.walk
print(m(3), m.__self__ is w, m.__func__ is Walker.walk, m.__name__, Walker.walk(w, 4))
print(Walker.__dict__["walk"] is Walker.walk, "walk" in Walker.__dict__, w.__dict__)
w.walk = lambda steps: steps
print(w.walk(3), Walker().walk(3))
