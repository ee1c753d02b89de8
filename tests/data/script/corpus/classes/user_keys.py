# Instances with their own __hash__ and __eq__ as keys of dicts and sets.
class Point:
    calls = 0

    def __init__(self, x, y):
        self.x = x
        self.y = y

    def __hash__(self):
        return hash((self.x, self.y))

    def __eq__(self, other):
        Point.calls += 1
        return isinstance(other, Point) and self.x == other.x and self.y == other.y

    def __repr__(self):
        return f"Point({self.x}, {self.y})"


d = {Point(1, 2): "a", Point(3, 4): "b"}
print(d[Point(1, 2)], d.get(Point(3, 4)), d.get(Point(5, 6), "none"))
print(Point(1, 2) in d, Point(2, 1) in d)
d[Point(1, 2)] = "c"
print(len(d), d)
del d[Point(3, 4)]
print(d)
s = {Point(0, 0), Point(0, 0), Point(1, 1)}
print(len(s), Point(1, 1) in s)
s.add(Point(1, 1))
print(len(s), Point(0, 0) in s, Point(1, 1) in s)
print(Point.calls > 0)

# Keys that equal built-in values: the stored key stays.
class Alias:
    def __init__(self, n):
        self.n = n

    def __hash__(self):
        return hash(self.n)

    def __eq__(self, other):
        if isinstance(other, Alias):
            return self.n == other.n
        return self.n == other

    def __repr__(self):
        return f"Alias({self.n})"


d = {1: "one", "x": "ex"}
print(d[Alias(1)], Alias("x") in d)
d[Alias(1)] = "uno"
print(d)
d2 = {Alias(2): "two"}
print(d2[2], 2 in d2, 3 in d2)
print({Alias(5), 5})
print({(Alias(1), 2): "t"}[(1, 2)])

# Hashes from any integer, and booleans. (What a large one gives differs:
# the embedded runtime keeps its low 30 bits.)
class Big:
    def __hash__(self):
        return 2 ** 100

    def __eq__(self, other):
        return isinstance(other, Big)


print(isinstance(hash(Big()), int), len({Big(), Big()}))

# Errors from __hash__ and __eq__ reach the caller.
class BadHash:
    def __hash__(self):
        raise ValueError("no hash today")


class BadEq:
    def __hash__(self):
        return 7

    def __eq__(self, other):
        raise KeyError("no eq today")


for action in (lambda: {BadHash(): 1}, lambda: BadHash() in {1: 2}, lambda: {BadEq(), BadEq()},
               lambda: {BadEq(): 1}[BadEq()], lambda: {7: 1}[BadEq()]):
    try:
        print("made", action())
    except (ValueError, KeyError) as e:
        print(type(e).__name__, e)


class Unhashable:
    def __eq__(self, other):
        return True


try:
    {Unhashable(): 1}
except TypeError as e:
    print("TypeError", e)


class WrongHash:
    def __hash__(self):
        return "text"


try:
    print({WrongHash()})
except TypeError as e:
    print("TypeError", e)

# __eq__ that changes the dict it is compared in: the lookup starts again.
class Mutator:
    def __init__(self, n, target):
        self.n = n
        self.target = target

    def __hash__(self):
        return 1

    def __eq__(self, other):
        if self.target is not None and len(self.target) < 20:
            for i in range(10):
                self.target["k" + str(len(self.target))] = i
        return isinstance(other, Mutator) and self.n == other.n


table = {}
stored = Mutator(1, None)
table[stored] = "first"
stored.target = table
print(table.get(Mutator(1, None)), len(table))
table2 = {}
for i in range(5):
    table2[Mutator(i, table2 if i == 0 else None)] = i
print(table2.get(Mutator(3, None)), len(table2))

# Mutating a set's own elements during a comparison.
class Dropper:
    def __init__(self, n, victim):
        self.n = n
        self.victim = victim

    def __hash__(self):
        return 3

    def __eq__(self, other):
        if self.victim is not None:
            victim = self.victim
            for k in list(victim):
                k.victim = None
            for k in list(victim):
                del victim[k]
        return isinstance(other, Dropper) and self.n == other.n


victims = {Dropper(1, None): 1, Dropper(2, None): 2}
for v in victims:
    v.victim = victims
print(Dropper(2, None) in victims, len(victims))

# Many keys with colliding hashes.
class Slot:
    def __init__(self, n):
        self.n = n

    def __hash__(self):
        return self.n % 3

    def __eq__(self, other):
        return isinstance(other, Slot) and self.n == other.n


many = {Slot(i): i for i in range(50)}
print(sum(many[Slot(i)] for i in range(50)), Slot(50) in many)
for i in range(0, 50, 2):
    del many[Slot(i)]
print(len(many), [k.n for k in many][:5])

# Dicts and sets holding such keys and values compare through them.
print({Point(1, 2): 1} == {Point(1, 2): 1}, {Point(1, 2)} == {Point(1, 2)}, {Point(1, 2)} != {Point(2, 1)})
print({1: [Point(0, 0)]} == {1: [Point(0, 0)]}, {Point(1, 2): 1} == {Point(1, 2): 2}, [{Point(3, 3)}] == [{Point(3, 3)}])
print({"a": Point(1, 1)} == {"a": Point(1, 1)}, {Point(1, 1): "a"} == {Point(1, 1): "a", 2: "b"}, {Alias(4)} == {4})
