# Special methods: arithmetic with reflection and in-place forms, rich
# comparisons with NotImplemented, truth, length, items, iteration, calls
# and the hash/eq rules.
class Vec:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def __repr__(self):
        return "Vec(" + repr(self.x) + ", " + repr(self.y) + ")"

    def __add__(self, other):
        if isinstance(other, Vec):
            return Vec(self.x + other.x, self.y + other.y)
        if isinstance(other, int):
            return Vec(self.x + other, self.y + other)
        return NotImplemented

    def __radd__(self, other):
        return self.__add__(other)

    def __mul__(self, k):
        if not isinstance(k, int):
            return NotImplemented
        return Vec(self.x * k, self.y * k)

    __rmul__ = __mul__

    def __neg__(self):
        return Vec(-self.x, -self.y)

    def __eq__(self, other):
        if not isinstance(other, Vec):
            return NotImplemented
        return self.x == other.x and self.y == other.y

    def __lt__(self, other):
        return (self.x, self.y) < (other.x, other.y)


a = Vec(1, 2)
b = Vec(3, 4)
print(a + b, a + 1, 1 + a, 3 * a, a * 2, -a)
print(a == Vec(1, 2), a != Vec(1, 2), a == 3, a != 3, a < b, b > a)
try:
    a - b
except TypeError as e:
    print("TypeError:", e)
try:
    a * None
except TypeError as e:
    print("TypeError:", e)
try:
    a <= b
except TypeError as e:
    print("TypeError:", e)
try:
    hash(a)
except TypeError as e:
    print("TypeError:", e)
try:
    {a: 1}
except TypeError as e:
    print("TypeError:", e)
print(Vec.__hash__, Vec(5, 5) in [a, b, Vec(5, 5)])


class Acc:
    def __init__(self):
        self.items = []

    def __iadd__(self, item):
        self.items.append(item)
        return self

    def __len__(self):
        return len(self.items)


acc = Acc()
acc += 4
acc += 5
print(acc.items, len(acc), bool(acc), bool(Acc()))


class Grid:
    def __init__(self):
        self.cells = {}

    def __getitem__(self, key):
        return self.cells.get(key, ".")

    def __setitem__(self, key, value):
        self.cells[key] = value

    def __delitem__(self, key):
        del self.cells[key]

    def __contains__(self, key):
        return key in self.cells

    def __iter__(self):
        return iter(self.cells)

    def __call__(self, *keys, fill="?"):
        return [self.cells.get(k, fill) for k in keys]

    def __bool__(self):
        return len(self.cells) > 0


g = Grid()
print(bool(g))
g[1, 2] = "x"
g["a"] = "y"
print(g[1, 2], g[0, 0], (1, 2) in g, (0, 0) in g, list(g), bool(g))
del g["a"]
print(list(g), g((1, 2), "z"), g("q", fill="-"))


class Countdown:
    def __init__(self, n):
        self.n = n

    def __iter__(self):
        return self

    def __next__(self):
        if self.n <= 0:
            raise StopIteration
        self.n -= 1
        return self.n


print(list(Countdown(4)), 2 in Countdown(5), 9 in Countdown(3))
for i in Countdown(2):
    print("tick", i)


class Money:
    def __init__(self, amount):
        self.amount = amount

    def __eq__(self, other):
        return isinstance(other, Money) and self.amount == other.amount

    def __hash__(self):
        return hash(self.amount)

    def __str__(self):
        return str(self.amount) + " credits"


print(hash(Money(7)) == hash(Money(7)), Money(3) == Money(3), str(Money(3)), "Money object at 0x" in repr(Money(3)))


class Plain:
    pass


p = Plain()
try:
    p()
except TypeError as e:
    print("TypeError:", e)
try:
    len(p)
except TypeError as e:
    print("TypeError:", e)
try:
    p[0]
except TypeError as e:
    print("TypeError:", e)
try:
    p < p
except TypeError as e:
    print("TypeError:", e)
try:
    -p
except TypeError as e:
    print("TypeError:", e)
try:
    iter(p)
except TypeError as e:
    print("TypeError:", e)
print(p == p, p != p, p == Plain(), bool(p), callable(p), callable(Grid()))


class Loud:
    def __eq__(self, other):
        print("Loud.eq")
        return NotImplemented


class Louder(Loud):
    def __eq__(self, other):
        print("Louder.eq")
        return NotImplemented


print(Loud() == Louder())
