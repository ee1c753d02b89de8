# __index__, __int__ and __float__ where Python wants an integer or a number.
class Idx:
    def __init__(self, n):
        self.n = n

    def __index__(self):
        return self.n


items = [10, 20, 30, 40, 50]
print(items[Idx(1)], items[Idx(-1)], (1, 2, 3)[Idx(2)], "hello"[Idx(4)], range(0, 100, 7)[Idx(3)])
print(items[Idx(1):Idx(4)], items[::Idx(2)], "abcdef"[Idx(-3):], (5, 6, 7)[Idx(0):Idx(2)])
items[Idx(0)] = 99
del items[Idx(4)]
print(items)
print(list(range(Idx(4))), list(range(Idx(1), Idx(10), Idx(3))))
print(hex(Idx(255)), bin(Idx(5)), oct(Idx(8)), hex(Idx(-42)))
print(int(Idx(7)), float(Idx(3)), [1, 2, 3].pop(Idx(0)))
print(int("ff", Idx(16)))
print(hex(Idx(2 ** 70)))
try:
    items[Idx(10)]
except IndexError as e:
    print("IndexError", e)


class Both:
    def __int__(self):
        return 42

    def __float__(self):
        return 2.5

    def __index__(self):
        return 7


print(int(Both()), float(Both()), [0, 1, 2, 3, 4, 5, 6, 7][Both()], hex(Both()))


class OnlyInt:
    def __int__(self):
        return 3


class OnlyFloat:
    def __float__(self):
        return 1.25


print(int(OnlyInt()), float(OnlyFloat()))

# The errors CPython gives.
class BadIndex:
    def __index__(self):
        return "seven"


class BadInt:
    def __int__(self):
        return 1.5


class BadFloat:
    def __float__(self):
        return 1


class Plain:
    pass


class Raises:
    def __index__(self):
        raise ArithmeticError("index refused")


attempts = [
    lambda: items[BadIndex()],
    lambda: items[Plain()],
    lambda: items[Raises()],
    lambda: items[BadIndex():],
    lambda: items[Plain():],
    lambda: int(BadInt()),
    lambda: int(Plain()),
    lambda: float(BadFloat()),
    lambda: float(Plain()),
    lambda: float(OnlyInt()),
    lambda: int(OnlyFloat()),
    lambda: hex(Plain()),
    lambda: range(Plain()),
    lambda: range(Raises()),
    lambda: "abc"[Plain()],
    lambda: (1, 2)[Raises()],
]
for attempt in attempts:
    try:
        print("got", attempt())
    except (TypeError, ArithmeticError) as e:
        print(type(e).__name__, e)

# Dict keys are not converted.
d = {1: "one"}
try:
    d[Idx(1)]
except KeyError:
    print("KeyError for Idx(1)")

# Repetition by a count with __index__.
print([0] * Idx(3), Idx(2) * "ab", (1,) * Idx(0), b"x" * Idx(2))
try:
    [0] * Plain()
except TypeError as e:
    print("TypeError", e)

# Other places that take an integer.
print(b"abc"[Idx(1)], list(enumerate("ab", Idx(5))), round(2.567, Idx(2)), "x".center(Idx(5)), chr(Idx(65)))


class Clock:
    def __init__(self, minutes):
        self.minutes = minutes

    def __divmod__(self, other):
        return divmod(self.minutes, other)

    def __rdivmod__(self, other):
        return ("r", other)

    def __abs__(self):
        return "abs!"

    def __round__(self, digits=None):
        return ("round", digits)


class Count(int):
    pass


print(divmod(Clock(130), 60), divmod(7, Clock(1)), divmod(Count(7), 2), divmod(9, Count(4)), abs(Clock(1)))
print(round(Clock(1)), round(Clock(1), 2), abs(Count(-3)), round(Count(5)))
for attempt in (lambda: divmod(Plain(), 2), lambda: divmod(2, Plain()), lambda: abs(Plain()), lambda: round(Plain())):
    try:
        print(attempt())
    except TypeError as e:
        print("TypeError", e)
