class Point:
    scale = 10

    def __init__(self, x, y=0):
        self.x = x
        self.y = y

    def total(self, extra=0):
        return (self.x + self.y) * self.scale + extra

    def __repr__(self):
        return "Point(" + str(self.x) + ", " + str(self.y) + ")"


p = Point(1, 2)
print(p.total(), p.total(extra=5), p, [p], Point.scale, type(p).__name__, isinstance(p, Point))


class Base:
    def who(self):
        return "base " + self.name()

    def name(self):
        return "B"


class Derived(Base):
    def name(self):
        return "D"


print(Derived().who(), Base().who(), isinstance(Derived(), Base))


class AppError(Exception):
    pass


class DetailError(AppError):
    def __init__(self, code):
        self.code = code
        self.args = ("code " + str(code),)


try:
    raise DetailError(7)
except AppError as e:
    print("caught", type(e).__name__, e.code, isinstance(e, Exception), e, e.args)


class Manager:
    def __init__(self, name, swallow=False):
        self.name = name
        self.swallow = swallow

    def __enter__(self):
        print("enter", self.name)
        return self

    def __exit__(self, kind, value, tb):
        print("exit", self.name, kind, value)
        return self.swallow


with Manager("a") as m:
    print("inside", m.name)
with Manager("b", True):
    raise ValueError("swallowed")
try:
    with Manager("c") as c, Manager("d"):
        raise KeyError("through")
except KeyError as e:
    print("outside", repr(e))


def counter():
    class Local:
        count = 0

        def bump(self):
            Local.count += 1
            return Local.count
    return Local()


obj = counter()
print(obj.bump(), obj.bump())
raise AppError("final")
