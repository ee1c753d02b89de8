# Generator pipelines: each stage pulls from the one before it.
def read(n):
    for i in range(n):
        print("read", i)
        yield i

def evens(src):
    for v in src:
        if v % 2 == 0:
            yield v

def scaled(src, k):
    for v in src:
        yield v * k

def take(src, n):
    for v in src:
        if n <= 0:
            return
        n -= 1
        yield v

print(list(take(scaled(evens(read(10)), 3), 2)))
print(sum(scaled(evens(range(10)), 2)), any(v > 10 for v in scaled(range(5), 3)))

def flatten(tree):
    for item in tree:
        if isinstance(item, list):
            yield from flatten(item)
        else:
            yield item
print(list(flatten([1, [2, [3, [4]], 5], [[6]]])))

def fib():
    a, b = 0, 1
    while True:
        yield a
        a, b = b, a + b
print(list(take(fib(), 10)))
print(list(zip(fib(), "abc")), list(enumerate(take(fib(), 3), 1)))

def accumulate():
    total = 0
    while True:
        value = yield total
        if value is None:
            return total
        total += value
acc = accumulate()
next(acc)
for v in [1, 2, 3]:
    print(acc.send(v))
try:
    acc.send(None)
except StopIteration as e:
    print("final", e.args)

def chain(*iterables):
    for it in iterables:
        yield from it
print(list(chain([1], (2, 3), "ab", range(2), {"k": 0})))

def counter():
    count = yield from accumulate_two()
    yield count
def accumulate_two():
    a = yield "first"
    b = yield "second"
    return a + b
c = counter()
print(next(c), c.send(2), c.send(5))
gen = (i for i in range(3))
print(gen.__next__(), next(gen), list(gen), next(gen, "exhausted"))
g2 = fib()
print(iter(g2) is g2, g2.__name__)
