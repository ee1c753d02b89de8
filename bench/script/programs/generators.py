# A generator pipeline: each stage pulls from the one before it, with
# yield from, send, a generator expression given to sum and enumerate/zip
# over generators.
def numbers(n):
    i = 0
    while i < n:
        yield i
        i += 1


def odd(src):
    for v in src:
        if v % 2:
            yield v


def scaled(src, k):
    for v in src:
        yield v * k


def chained(n):
    yield from numbers(n)
    yield from numbers(n // 2)


def running_total():
    total = 0
    while True:
        value = yield total
        total += value


total = 0
for round_ in range(20):
    total += sum(scaled(odd(numbers(5000)), 3))
    total += sum(v for v in chained(2000) if v % 3 == 0)
    pairs = 0
    for i, (a, b) in enumerate(zip(numbers(1000), scaled(numbers(1000), 2))):
        pairs += i + a - b
    total += pairs
    acc = running_total()
    next(acc)
    for v in range(1000):
        last = acc.send(v)
    total += last
print(total)
