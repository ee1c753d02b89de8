# itertools read their inputs lazily and in order, as CPython's do.
import itertools


def noisy(name, items):
    for item in items:
        print("read", name, item)
        yield item


it = iter(noisy("a", range(5)))
print(list(itertools.islice(it, 1, 3)), next(it))
print(list(itertools.takewhile(lambda x: x < 2, noisy("b", range(4)))))
print(list(itertools.dropwhile(lambda x: x < 2, noisy("c", range(4)))))
print(list(itertools.zip_longest(noisy("d", "xy"), noisy("e", "abc"), fillvalue=0)))
a, b = itertools.tee(noisy("f", range(3)))
print(next(a), next(a), next(b), list(b), list(a))
g = itertools.groupby(noisy("g", "aabbb"))
k, grp = next(g)
print(k, next(grp))
k2, grp2 = next(g)
print(k2, list(grp), list(grp2), list(g))
print(list(itertools.accumulate(noisy("h", [1, 2, 3]), lambda x, y: x * 10 + y, initial=9)))
print(list(itertools.islice(itertools.cycle(noisy("i", "ab")), 5)))
print(list(itertools.starmap(lambda a, b: a - b, [(5, 2), [9, 4]])))
print(list(itertools.islice(itertools.count(1, 2), 4)), list(itertools.islice(itertools.count(0.5), 3)))
print(list(itertools.repeat("r", 2)), next(itertools.repeat(None)))
print(len(list(itertools.product(range(4), "abc", repeat=2))), list(itertools.product()))
print(list(itertools.permutations([1, 2, 3], 2))[:5], len(list(itertools.permutations(range(6)))))
print(list(itertools.combinations("abcde", 3))[-3:], len(list(itertools.combinations(range(12), 5))))
print([(k, len(list(v))) for k, v in itertools.groupby(sorted("mississippi"))])
print(list(itertools.chain("ab", [1], (), range(2))), list(itertools.chain.from_iterable(["xy", "z"])))


def boom():
    yield 1
    raise ValueError("boom")


for make in [lambda: itertools.islice(boom(), 3), lambda: itertools.accumulate(boom()),
             lambda: itertools.zip_longest(boom(), "abc")]:
    try:
        print(list(make()))
    except ValueError as e:
        print(type(e).__name__, e)
