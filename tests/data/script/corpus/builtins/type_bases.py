# The bases of built-in types, the exception being handled and the names of
# built-in functions, as code that walks classes or wraps functions reads them.
import sys

print(bool.__bases__, bool.__mro__, int.__bases__, object.__bases__, object.__mro__)
print(ZeroDivisionError.__mro__, KeyError.__bases__)


class Mine(int):
    pass


print(Mine.__mro__, Mine.__bases__)
print(len.__name__, max.__qualname__, [].append.__name__)
print(sys.exc_info())
try:
    {}["missing"]
except KeyError as e:
    kind, value, tb = sys.exc_info()
    print(kind, value is e, tb is not None)
    try:
        1 / 0
    except ZeroDivisionError:
        print(sys.exc_info()[0])
    print(sys.exc_info()[0])
print(sys.exc_info())


def handled():
    return sys.exc_info()[1]


try:
    raise ValueError("inside")
except ValueError:
    print(repr(handled()))
