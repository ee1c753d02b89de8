#!/usr/bin/env python3
"""Reference numbers of the game's random-number source.

Prints the expected values that tests/game/numbers/random_test.cpp freezes, computed
here independently of the C++ code with Python's unbounded integers:
xoshiro256** stepped from four 64-bit words, SplitMix64 seeding, and the
rejection rule of draws below n (outputs below 2^64 mod n are drawn again;
nothing is drawn below 2).

    python3 tools/gen_random_reference.py
"""

MASK = (1 << 64) - 1
INCREMENT = 0x9E3779B97F4A7C15
UNSEEDED = [0xFBFD33B4B6E4D3F7, 0xE32B9BC4598B0C68, 0x272A85352B21BFCF, 0xAC591BE38EACDFE9]


def rotl(x, k):
    return ((x << k) | (x >> (64 - k))) & MASK


def splitmix64_mix(z):
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


def from_seed(seed):
    return [splitmix64_mix((seed + (k + 1) * INCREMENT) & MASK) for k in range(4)]


class Xoshiro:
    def __init__(self, words):
        self.s = list(words)
        self.draws = 0

    def next(self):
        s = self.s
        result = (rotl((s[1] * 5) & MASK, 7) * 9) & MASK
        t = (s[1] << 17) & MASK
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = rotl(s[3], 45)
        self.draws += 1
        return result

    def below(self, n):
        if n < 2:
            return 0
        threshold = (1 << 64) % n
        value = self.next()
        while value < threshold:
            value = self.next()
        return value % n

    def uniform(self, lo, hi):
        if lo >= hi:
            return lo
        return lo + self.below(hi - lo + 1)


def hexes(values):
    return ", ".join(f"0x{v:016x}ULL" for v in values)


def main():
    print("// Unseeded: the first eight outputs")
    g = Xoshiro(UNSEEDED)
    print(hexes([g.next() for _ in range(8)]))

    for seed in (0, 1, 0x0123456789ABCDEF):
        print(f"// fromSeed(0x{seed:x}): words, then the first four outputs")
        words = from_seed(seed)
        print(hexes(words))
        g = Xoshiro(words)
        print(hexes([g.next() for _ in range(4)]))

    print("// Unseeded: below(n) for n = 6, 100, 1, 0, 2^63 + 1, 3, 2^64 - 1; then raw draws used")
    g = Xoshiro(UNSEEDED)
    results = [g.below(n) for n in (6, 100, 1, 0, (1 << 63) + 1, 3, MASK)]
    print(", ".join(str(r) + "ULL" for r in results), "draws:", g.draws)

    # A state whose next output is rejected for n = 2^63 + 1 (threshold
    # 2^63 - 1), so that the test sees the rejection loop take a second draw.
    n = (1 << 63) + 1
    threshold = (1 << 64) % n
    for seed in range(1000):
        probe = Xoshiro(from_seed(seed))
        if probe.next() < threshold:
            g = Xoshiro(from_seed(seed))
            value = g.below(n)
            print(f"// fromSeed({seed}): first output rejected by below(2^63 + 1); result and draws")
            print(f"{value}ULL draws: {g.draws}")
            break

    print("// fromSeed(42): uniform(1, 6) x 5, uniform(-10, 10) x 3, uniform(5, 5), uniform(7, 3), percent roll x 3")
    g = Xoshiro(from_seed(42))
    values = [g.uniform(1, 6) for _ in range(5)]
    values += [g.uniform(-10, 10) for _ in range(3)]
    values += [g.uniform(5, 5), g.uniform(7, 3)]
    values += [g.below(100) for _ in range(3)]
    print(", ".join(str(v) for v in values), "draws:", g.draws)

    print("// fromSeed(7): uniform(-2^63, 2^63 - 1) x 2 (the whole 64-bit range), uniform(-(2^40), 2^40)")
    g = Xoshiro(from_seed(7))
    # Over the whole range every raw output is already uniform: the result is
    # lo + output modulo 2^64, read as a signed number.
    raw = [g.next() for _ in range(2)]
    whole = [((r - (1 << 63)) & MASK) for r in raw]
    whole = [w - (1 << 64) if w >= (1 << 63) else w for w in whole]
    wide = g.uniform(-(1 << 40), 1 << 40)
    print(", ".join(f"{v}LL" for v in whole + [wide]), "draws:", g.draws)


if __name__ == "__main__":
    main()
