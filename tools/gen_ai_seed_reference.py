#!/usr/bin/env python3
"""Reference seeds of the computer players' random generator.

Prints the seed word and the four generator words of a planning run that
tests/game/ai/planning/ai_context_test.cpp freezes, computed here independently of the
C++ code: F is one SplitMix64 step, h1 = F(game seed) xor turn,
h2 = F(h1) xor salt xor (empire << 20), s = F(h2), and the words are the first
four SplitMix64 outputs started at s.

    python3 tools/gen_ai_seed_reference.py
"""

MASK = (1 << 64) - 1
INCREMENT = 0x9E3779B97F4A7C15


def mix(z):
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


def step(x):
    return mix((x + INCREMENT) & MASK)


def seed(game_seed, turn, salt, empire):
    h1 = step(game_seed) ^ turn
    h2 = step(h1) ^ salt ^ ((empire & 0xFFFFFFFF) << 20)
    return step(h2)


def words(s):
    return [mix((s + (k + 1) * INCREMENT) & MASK) for k in range(4)]


CASES = [
    (0x0123456789ABCDEF, 7, 2, 1),
    (0x0123456789ABCDEF, 7, 3, 1),
]

if __name__ == "__main__":
    for case in CASES:
        s = seed(*case)
        print("seed(0x%016x, %d, %d, %d) = 0x%016x" % (*case, s))
        print("  words", ", ".join("0x%016x" % w for w in words(s)))
