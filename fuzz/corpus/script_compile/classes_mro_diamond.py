# Multiple inheritance: C3 order, super() chains through a diamond, and
# isinstance/issubclass with tuples.
class Base:
    def __init__(self):
        self.trail = ["Base"]

    def hello(self):
        return "Base"


class Left(Base):
    def __init__(self):
        super().__init__()
        self.trail.append("Left")

    def hello(self):
        return "Left>" + super().hello()


class Right(Base):
    def __init__(self):
        super().__init__()
        self.trail.append("Right")

    def hello(self):
        return "Right>" + super().hello()


class Bottom(Left, Right):
    def __init__(self):
        super().__init__()
        self.trail.append("Bottom")

    def hello(self):
        return "Bottom>" + super().hello()


b = Bottom()
print([c.__name__ for c in Bottom.__mro__])
print(b.trail, b.hello())
print(isinstance(b, Right), isinstance(b, (int, Left)), isinstance(3, (str, Base)))
print(issubclass(Bottom, Right), issubclass(Right, Left), issubclass(Bottom, (int, Base)), issubclass(Left, object))
print(super(Left, b).hello(), super(Right, b).hello())


class X: pass
class Y: pass
class A(X, Y): pass
class B(Y, X): pass


try:
    class Bad(A, B):
        pass
except TypeError as e:
    print("TypeError:", e)

try:
    class Twice(X, X):
        pass
except TypeError as e:
    print("TypeError:", e)


class O: pass
class F(O): pass
class E(O): pass
class D(O): pass
class C2(D, F): pass
class B2(D, E): pass
class A2(B2, C2): pass


print([c.__name__ for c in A2.__mro__])
print([c.__name__ for c in A2.__bases__], A2.__base__.__name__)


class Mixin:
    def describe(self):
        return "mixin of " + type(self).__name__


class Failure(Mixin, ValueError):
    pass


try:
    raise Failure("bad value")
except ValueError as e:
    print(e, e.describe(), isinstance(e, Mixin), isinstance(e, Exception))
