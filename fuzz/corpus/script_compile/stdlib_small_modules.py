from __future__ import annotations

import abc
import string


def f(x: Undefined) -> AlsoUndefined:
    return x


print(f(3))


class Shape(abc.ABC):
    @abc.abstractmethod
    def area(self):
        return "body ran"


class Square(Shape):
    def area(self):
        return "square " + super().area()


print(Square().area())
print(abc.abstractmethod(f) is f)


class P:
    @abc.abstractproperty
    def size(self):
        return 5


print(P().size)
print(repr(string.whitespace))
print(string.ascii_letters)
print(string.hexdigits, string.octdigits, string.digits)
print(string.punctuation, len(string.punctuation))
print(repr(string.printable))
print(string.capwords("  hello   big wORLD "))
print(string.capwords("a-b-c", "-"))
