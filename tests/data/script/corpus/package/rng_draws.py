# Ten thousand draws of every method of the replayable generator from fixed
# seeds. Each method prints its first draws and a digest of all of them, so
# a single differing draw anywhere shows.
from vastrel.rng import Random

DRAWS = 10000
# The digest stays below 2**40, so that folding costs no long arithmetic.
MASK = (1 << 40) - 1


def fold(digest, value):
    if isinstance(value, float):
        numerator, denominator = value.as_integer_ratio()
        digest = (digest * 1000003 + numerator) & MASK
        return (digest * 1000003 + denominator) & MASK
    if isinstance(value, (list, tuple)):
        for item in value:
            digest = fold(digest, item)
        return (digest * 131 + 7) & MASK
    if isinstance(value, str):
        for c in value:
            digest = (digest * 131 + ord(c)) & MASK
        return digest
    return (digest * 1000003 + value) & MASK


def report(name, draw, seed, stream=0):
    r = Random(seed, stream)
    first = []
    digest = 0
    for i in range(DRAWS):
        value = draw(r, i)
        if i < 6:
            first.append(value)
        digest = fold(digest, value)
    print(name, first, digest, r.getstate())


POPULATION = ["a", "b", "c", "d", "e", "f", "g"]
report("next32", lambda r, i: r.next32(), 42, 54)
report("getrandbits", lambda r, i: r.getrandbits(i % 100), 7, 3)
report("randbelow small", lambda r, i: r.randbelow(1 + i * 7919 % 1000), 1)
report("randbelow 2**32", lambda r, i: r.randbelow(1 << 32), 2)
report("randbelow 2**32+1", lambda r, i: r.randbelow((1 << 32) + 1), 2)
report("randbelow large", lambda r, i: r.randbelow(10 ** (10 + i % 30) + i), -3, 2**64 + 9)
report("randrange", lambda r, i: r.randrange(1000), 4)
report("randrange step", lambda r, i: r.randrange(-50, 50 + i % 7, 1 + i % 5), 5)
report("randrange negative", lambda r, i: r.randrange(100, -100, -(1 + i % 9)), 6)
report("randint", lambda r, i: r.randint(-i, i), 8)
report("chance", lambda r, i: r.chance(i % 101), 9)
report("choice", lambda r, i: r.choice(POPULATION), 10)
report("choice text", lambda r, i: r.choice("xyz"), 11)


def shuffled(r, i):
    x = list(range(i % 12))
    r.shuffle(x)
    return x


report("shuffle", shuffled, 12)
report("sample", lambda r, i: r.sample(range(20), i % 21), 13)
report("choices", lambda r, i: r.choices(POPULATION, k=3), 14)
report("choices whole", lambda r, i: r.choices(POPULATION, [0, 1, 2, 0, 5, 1, 9], k=2), 15)
report("choices float", lambda r, i: r.choices(POPULATION, [0.5, 1, 2.25, 0, 5, 1, 9], k=2), 16)
report("choices big", lambda r, i: r.choices("ab", [1, 10 ** 12], k=1), 17)
report("random", lambda r, i: r.random(), 18)
report("uniform", lambda r, i: r.uniform(-2.5, 1e6), 19)


# Mixed calls on one generator, with its state saved and restored half way.
r = Random(2026, 11)
digest = 0
saved = None
for i in range(DRAWS):
    if i == DRAWS // 2:
        saved = r.getstate()
    digest = fold(digest, [r.randint(1, 6), r.random(), r.getrandbits(40), r.choice(POPULATION)])
print("mixed", digest, r.getstate())
again = Random()
again.setstate(saved)
digest = 0
for i in range(DRAWS // 2):
    digest = fold(digest, [again.randint(1, 6), again.random(), again.getrandbits(40), again.choice(POPULATION)])
print("resumed", again.getstate() == r.getstate(), digest)
