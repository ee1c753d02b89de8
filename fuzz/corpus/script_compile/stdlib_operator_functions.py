import operator
from operator import itemgetter, attrgetter, methodcaller


class Box:
    def __init__(self, inner, name):
        self.inner = inner
        self.name = name


class Inner:
    value = 42


print(operator.lt(1, 2), operator.le(2, 2), operator.eq(1, 1), operator.ne(1, 1), operator.ge(1, 2), operator.gt(3, 2))
print(operator.not_(0), operator.truth([]), operator.is_(None, None), operator.is_not(1, None))
print(operator.abs(-3), operator.add(1, 2), operator.and_(6, 3), operator.floordiv(7, 2), operator.index(5))
print(operator.inv(5), operator.invert(0), operator.lshift(1, 4), operator.mod(7, 3), operator.mul(3, 4))
print(operator.neg(3), operator.or_(4, 1), operator.pos(-2), operator.pow(2, 10), operator.rshift(64, 3))
print(operator.sub(5, 7), operator.truediv(7, 2), operator.xor(5, 1), operator.concat([1], [2]))
print(operator.contains("abc", "b"), operator.countOf([1, 2, 1, 1], 1), operator.getitem("xyz", 1))
d = {}
operator.setitem(d, "k", 1)
print(d)
operator.delitem(d, "k")
print(d)
print(operator.indexOf([5, 6, 7], 7))
try:
    operator.indexOf([5, 6, 7], 8)
except ValueError as e:
    print("ValueError", e)
print(itemgetter(1)("abc"), itemgetter(0, 2)("abc"), itemgetter("a")({"a": 9}))
rows = [(2, "b"), (1, "z"), (2, "a")]
print(sorted(rows, key=itemgetter(0)))
b = Box(Inner(), "box")
print(attrgetter("name")(b), attrgetter("inner.value")(b), attrgetter("name", "inner.value")(b))
print(methodcaller("upper")("abc"), methodcaller("split", ",")("a,b"), methodcaller("replace", "a", "b", 1)("aaa"))
print(methodcaller("split", maxsplit=1)("a b c"))
print(list(map(operator.mul, [1, 2, 3], [4, 5, 6])))
