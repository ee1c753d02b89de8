# The iterator protocol over built-in containers, the builtins that make
# iterators, and classes that define their own.
print(list(enumerate("abc")), list(enumerate([10, 20], 5)), list(enumerate([], start=3)))
print(list(zip([1, 2, 3], "ab")), list(zip()), list(zip(range(2), range(2), range(2))))
try:
    list(zip([1, 2], [1], strict=True))
except ValueError as e:
    print("ValueError:", e)
try:
    list(zip([1], [1, 2], strict=True))
except ValueError as e:
    print("ValueError:", e)
try:
    list(zip([1, 2], [1, 2], [1], strict=True))
except ValueError as e:
    print("ValueError:", e)
print(list(zip([1, 2], (3, 4), strict=True)))
print(list(map(lambda x: x * x, range(4))), list(map(lambda a, b: a + b, [1, 2, 3], [10, 20])))
print(list(filter(None, [0, 1, "", "x", None, 2])), list(filter(lambda x: x % 2, range(7))))
print(list(reversed([1, 2, 3])), list(reversed((4, 5))), list(reversed("xyz")), list(reversed(range(1, 10, 3))))
print(list(reversed(range(0))), list(reversed(range(5, 0, -2))))
print(sum([1, 2, 3]), sum(x for x in range(101)), sum([[1], [2]], []), sum(range(3), 10), sum((), start=7))
try:
    sum(["a"], "")
except TypeError as e:
    print("TypeError:", e)
print(any(x > 3 for x in range(5)), all(x < 3 for x in range(5)), any([]), all([]))
it = iter([1, 2])
print(next(it), next(it), next(it, "end"), next(it, None))
try:
    next([1])
except TypeError as e:
    print("TypeError:", e)
try:
    iter(5)
except TypeError as e:
    print("TypeError:", e)
d = {"a": 1, "b": 2}
print(list(iter(d)), [k for k in d])
counter = [0]
def tick():
    counter[0] += 1
    return counter[0]
print(list(iter(tick, 4)))
r = range(3)
ri = iter(r)
print(next(ri), list(ri), list(ri), list(r))
s = "héllo"
print(list(s), [c for c in iter(s)])
e = enumerate("ab")
print(iter(e) is e, next(e))
m = map(str, [1, 2])
print(next(m), list(m), list(m))

class Countdown:
    def __init__(self, n):
        self.n = n
    def __iter__(self):
        return self
    def __next__(self):
        if self.n <= 0:
            raise StopIteration
        self.n -= 1
        return self.n + 1

print(list(Countdown(3)), [x * 2 for x in Countdown(2)])
print(next(Countdown(1)), next(Countdown(0), "empty"))
a, b, c = Countdown(3)
print(a, b, c)

class Squares:
    def __getitem__(self, i):
        if i >= 4:
            raise IndexError(i)
        return i * i

print(list(Squares()), 9 in list(Squares()))
for i, sq in enumerate(Squares()):
    print(i, sq, end="; ")
print()

class BadIter:
    def __iter__(self):
        return 5
try:
    iter(BadIter())
except TypeError as e:
    print("TypeError:", e)

class Pair:
    def __init__(self):
        self.items = [1, 2]
    def __iter__(self):
        return iter(self.items)
print(list(Pair()), sum(Pair()), [*Pair(), *Pair()])

# unpacking and * over every kind of iterable
first, *rest = range(5)
print(first, rest)
*init, last = "abc"
print(init, last)
x, (y, z) = 1, "yz"
print(x, y, z)
def show(*args):
    return args
print(show(*range(3), *"ab", *(x for x in [9])), [*{"k": 1}, *{5}], (*reversed([1, 2]),))
print("-".join(str(i) for i in range(4)), "".join(reversed("abc")), "".join(map(str, zip("ab", "cd"))))
try:
    a, b = [1, 2, 3]
except ValueError as e:
    print("ValueError:", e)
try:
    a, b, c = (x for x in range(2))
except ValueError as e:
    print("ValueError:", e)
# the dunder forms of the built-in iterables and iterators
li = [1, 2].__iter__()
print(li.__next__(), next(li), next(li, "end"))
try:
    li.__next__()
except StopIteration:
    print("StopIteration from __next__")
print(list((5, 6).__iter__()), list(range(2).__iter__()), list({"k": 1}.__iter__()), list("ab".__iter__()))
z = zip([1], [2])
print(z.__iter__() is z, z.__next__(), enumerate([]).__iter__() is not None)
class Wrapper:
    def __init__(self, items):
        self.items = items
    def __iter__(self):
        return self.items.__iter__()
print(list(Wrapper([3, 4])), list(reversed(Wrapper([1]).items)))
# membership by walking an iterator: it stops at the first match
nums = (x for x in range(10))
print(3 in nums, next(nums), 99 in nums, list(nums))
print(2 in Countdown(3), 5 in Countdown(3), 4 in Squares(), 5 in Squares(), "b" in iter("abc"))
try:
    1 in 5
except TypeError as e:
    print("TypeError:", e)
print(list({3}.__iter__()))
