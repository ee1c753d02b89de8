# printf-style formatting takes instances of any class.
from collections import namedtuple


class A:
    def __str__(self):
        return "an A"


class Plain:
    pass


print("%s" % A(), "%r" % (A.__name__,), "[%5s]" % A())
print(("%s" % Plain()).startswith("<"))
P = namedtuple("P", "x y")
print("%s %s" % P(1, 2))


class M:
    def __getitem__(self, k):
        return k * 2


print("%(ab)s" % M(), "hi" % M())
for args in [A(), Plain()]:
    try:
        print("hi" % args)
    except TypeError as e:
        print(type(e).__name__, e)
try:
    print("%s %s" % A())
except TypeError as e:
    print(type(e).__name__, e)


class R:
    def __rmod__(self, other):
        return "rmod"

    def __str__(self):
        return "R"


print("%s" % R())


class S(str):
    def __rmod__(self, other):
        return "str subclass rmod"


print("%s" % S("x"))
