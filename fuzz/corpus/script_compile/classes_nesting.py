# Nested classes and their qualified names, docstrings, __slots__ accepted.
class Outer:
    """Doc."""
    size = 3

    class Inner:
        def where(self):
            return type(self).__qualname__


print(Outer.__qualname__, Outer.Inner.__qualname__, Outer.Inner().where(), Outer.__doc__)
print(Outer.Inner.where.__qualname__, Outer.__module__, Outer.Inner.__name__)


class S:
    __slots__ = ("a", "b")


s = S()
s.a = 1
print(s.a, S.__slots__)


def factory():
    class Local:
        pass
    return Local


print(factory().__qualname__, factory().__name__)
