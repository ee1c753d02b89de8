# Subclasses of int, float, str, bytes, tuple, set and frozenset.
class Flags(int):
    def has(self, bit):
        return self & bit != 0

    def __repr__(self):
        return f"Flags({int(self)})"


f = Flags(6)
print(f, str(f), int(f), f + 1, 1 + f, f * 2, -f, f == 6, 6 == f, f < 7, hash(f) == hash(6))
print(f.has(2), f.has(1), isinstance(f, int), isinstance(f, Flags), type(f).__name__, type(f + 1).__name__)
print([10, 20, 30, 40, 50, 60, 70][Flags(3)], {6: "six"}[f], f in {6}, bool(Flags(0)), Flags(), Flags("12"))
print(hex(f), f"{f:04d}", format(f, "x"), Flags("ff", 16), f.bit_length())


class Celsius(float):
    def __new__(cls, degrees):
        return super().__new__(cls, degrees)

    def fahrenheit(self):
        return self * 9 / 5 + 32


c = Celsius(100)
print(c, repr(c), c.fahrenheit(), c + 0.5, c > 99, float(c), int(c), round(c), isinstance(c, float))
print(Celsius("36.6"), Celsius(-40).fahrenheit(), f"{c:.1f}")


class Name(str):
    def shout(self):
        return self.upper() + "!"


n = Name("ada")
print(n, repr(n), len(n), n.shout(), n + "m", "m" + n, n * 2, n[0], n[1:], n == "ada", "ada" == n)
print(n.startswith("a"), "d" in n, list(n), f"<{n}>", f"{n:>5}", {"ada": 1}[n], {n: 2}["ada"], str(n), type(str(n)).__name__)
print(Name(), Name(5), isinstance(n, str), n.upper().__class__.__name__, sorted_text if False else "ok")


class Tagged(str):
    def __new__(cls, text, tag):
        made = super().__new__(cls, text)
        made.tag = tag
        return made

    def __repr__(self):
        return f"Tagged({str.__str__(self) if False else self.upper()!r}, {self.tag!r})"


t = Tagged("word", "noun")
print(t, repr(t), t.tag, str(t), len(t))


class Point(tuple):
    def __new__(cls, x, y):
        return tuple.__new__(cls, (x, y))

    @property
    def x(self):
        return self[0]

    @property
    def y(self):
        return self[1]

    def __repr__(self):
        return f"Point(x={self.x}, y={self.y})"


p = Point(3, 4)
a, b = p
print(p, p.x, p.y, a, b, len(p), p[0], p[-1], p == (3, 4), p + (5,), list(p), hash(p) == hash((3, 4)), p[:1])
print({p: "here"}[(3, 4)], (3, 4) in {p}, isinstance(p, tuple), 4 in p, p < (3, 5))


class Pair(tuple):
    pass


print(Pair([1, 2]), Pair(), repr(Pair("ab")), Pair((1,)) + Pair((2,)))


class Blob(bytes):
    def size(self):
        return len(self)


print(Blob(b"abc"), Blob(b"abc").size(), Blob(b"xy") + b"z", Blob(b"q") == b"q", Blob(3))


class Bag(set):
    def add_all(self, items):
        for i in items:
            self.add(i)
        return self


g = Bag([1, 2])
g.add_all([2, 3])
print(len(g), 3 in g, 4 in g, isinstance(g, set), type(g).__name__, Bag(), len(Bag("aab")))
try:
    hash(g)
except TypeError as e:
    print("TypeError", e)


class Frozen(frozenset):
    pass


fz = Frozen([1, 2, 2])
print(len(fz), 1 in fz, hash(fz) == hash(frozenset([1, 2])), {fz: 1}[frozenset([2, 1])])

# super().__init__ on an immutable base changes nothing.
class Quiet(int):
    def __init__(self, value):
        super().__init__()
        self.seen = value


q = Quiet(9)
print(q, q.seen, q + 1)


class Mixed(int):
    def __add__(self, other):
        return Mixed(int(self) + int(other) + 100)

    def __eq__(self, other):
        return int(self) % 10 == int(other) % 10

    __hash__ = int.__hash__ if False else None


print(Mixed(1) + 1, Mixed(2) == 12, Mixed(2) == 13)
try:
    hash(Mixed(1))
except TypeError as e:
    print("TypeError", e)

try:
    class Both(int, str):
        pass
except TypeError as e:
    print("TypeError", e)

print(Bag([7]), Frozen([8]), Frozen(), repr(Bag("a")))

for base in (bool, range, type(len)):
    try:
        class Nope(base):
            pass
    except TypeError as e:
        print("TypeError", e)

g = Flags(6)
g += 0
h = Name("ab")
h += ""
k = Point(1, 2)
k += ()
print(type(g).__name__, type(h).__name__, type(k).__name__, g, h, k)
