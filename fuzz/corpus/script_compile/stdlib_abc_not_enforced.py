# expected output written by hand: the runtime differs from CPython here on purpose.
import abc


class Shape(abc.ABC):
    @abc.abstractmethod
    def area(self):
        return "body ran"


class Square(Shape):
    pass


print(Square().area())
print(abc.ABCMeta is type)


class C:
    @abc.abstractclassmethod
    def make(cls):
        return cls.__name__

    @abc.abstractstaticmethod
    def plain():
        return "static"


print(C.make(), C.plain())
