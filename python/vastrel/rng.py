"""Replayable random numbers for computer players.

`Random` is a PCG32 generator (XSH RR output over a 64-bit congruential
state) in plain whole-number arithmetic, so that a request replayed on the
embedded interpreter or on CPython, on any computer, draws the same numbers.
The method names follow Python's `random` module; the algorithms are this
module's own, so the numbers differ from what `random` would give.
"""

from __future__ import annotations

_MASK64 = 0xFFFFFFFFFFFFFFFF
_TWO_TO_53 = 9007199254740992.0


def _is_whole(value):
    # True and False are switches, not numbers, everywhere in the package.
    return isinstance(value, int) and not isinstance(value, bool)


def _whole_bound(value):
    if not _is_whole(value):
        raise TypeError("the bounds are whole numbers")


def _bit_length(n):
    # Counted here rather than with int.bit_length so that both runtimes
    # follow the same steps.
    bits = 0
    while n >= 0x10000:
        n >>= 16
        bits += 16
    while n:
        n >>= 1
        bits += 1
    return bits


class Random:
    """A replayable generator: the same seed and stream give the same numbers."""

    def __init__(self, seed=0, stream=0):
        self.seed(seed, stream)

    def seed(self, seed=0, stream=0):
        """Starts the sequence of `seed` (taken modulo 2**64) in `stream`."""
        if not _is_whole(seed):
            raise TypeError("the seed is a whole number")
        if not _is_whole(stream):
            raise TypeError("the stream is a whole number")
        self._inc = (((stream & _MASK64) << 1) | 1) & _MASK64
        self._state = 0
        self.next32()
        self._state = (self._state + (seed & _MASK64)) & _MASK64
        self.next32()

    def getstate(self):
        """The state as a list [state, increment] of plain numbers."""
        return [self._state, self._inc]

    def setstate(self, state):
        """Continues from a list that `getstate` gave."""
        if (not isinstance(state, (list, tuple)) or len(state) != 2 or not _is_whole(state[0])
                or not _is_whole(state[1])):
            raise TypeError("the state is a list of two whole numbers")
        self._state = state[0] & _MASK64
        self._inc = (state[1] | 1) & _MASK64

    def next32(self):
        """The next 32 random bits."""
        old = self._state
        self._state = (old * 6364136223846793005 + self._inc) & 0xFFFFFFFFFFFFFFFF
        x = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        r = old >> 59
        return ((x >> r) | (x << ((32 - r) & 31))) & 0xFFFFFFFF

    def getrandbits(self, k):
        """A whole number of `k` random bits."""
        if not _is_whole(k):
            raise TypeError("the number of bits is a whole number")
        if k < 0:
            raise ValueError("the number of bits cannot be negative")
        out = 0
        gathered = 0
        while gathered < k:
            out = (out << 32) | self.next32()
            gathered += 32
        return out >> (gathered - k)

    def randbelow(self, n):
        """A number from 0 to n - 1, every one as likely."""
        if type(n) is not int:
            _whole_bound(n)
        if n <= 0:
            raise ValueError("empty range")
        if n <= 0x100000000:
            # Outputs below the threshold would favour the small answers.
            threshold = (0x100000000 - n) % n
            old = self._state
            inc = self._inc
            while True:
                state = (old * 6364136223846793005 + inc) & 0xFFFFFFFFFFFFFFFF
                x = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
                r = old >> 59
                out = ((x >> r) | (x << ((32 - r) & 31))) & 0xFFFFFFFF
                old = state
                if out >= threshold:
                    self._state = state
                    return out % n
        bits = _bit_length(n - 1)
        while True:
            value = self.getrandbits(bits)
            if value < n:
                return value

    def randrange(self, start, stop=None, step=1):
        """A number of range(start, stop, step)."""
        if stop is None:
            return self.randbelow(start)
        _whole_bound(start)
        _whole_bound(stop)
        _whole_bound(step)
        if step == 1:
            return start + self.randbelow(stop - start)
        if step == 0:
            raise ValueError("a step of 0")
        if step > 0:
            count = (stop - start + step - 1) // step
        else:
            count = (stop - start + step + 1) // step
        if count <= 0:
            raise ValueError("empty range")
        return start + step * self.randbelow(count)

    def randint(self, a, b):
        """A number from a to b, both included."""
        _whole_bound(a)
        _whole_bound(b)
        return a + self.randbelow(b - a + 1)

    def chance(self, percent):
        """True with this chance in percent: 0 never, 100 always."""
        return self.randbelow(100) < percent

    def choice(self, seq):
        """One element of a non-empty sequence."""
        n = len(seq)
        if n == 0:
            raise IndexError("cannot choose from an empty sequence")
        return seq[self.randbelow(n)]

    def shuffle(self, x):
        """Shuffles a list in place."""
        randbelow = self.randbelow
        for i in range(len(x) - 1, 0, -1):
            j = randbelow(i + 1)
            x[i], x[j] = x[j], x[i]

    def sample(self, population, k):
        """`k` different elements of the population, in a random order."""
        pool = list(population)
        n = len(pool)
        if k < 0 or k > n:
            raise ValueError("the sample is larger than the population or negative")
        randbelow = self.randbelow
        for i in range(k):
            j = i + randbelow(n - i)
            pool[i], pool[j] = pool[j], pool[i]
        return pool[:k]

    def choices(self, population, weights=None, k=1):
        """`k` elements with replacement, by whole-number (or float) weights."""
        n = len(population)
        if n == 0:
            raise IndexError("cannot choose from an empty population")
        randbelow = self.randbelow
        if weights is None:
            return [population[randbelow(n)] for _ in range(k)]
        if len(weights) != n:
            raise ValueError("the number of weights does not match the population")
        totals = []
        total = 0
        whole = True
        for weight in weights:
            if whole and not _is_whole(weight):
                whole = False
            total += weight
            totals.append(total)
        if total <= 0:
            raise ValueError("the weights add up to nothing")
        picked = []
        for _ in range(k):
            r = randbelow(total) if whole else self.random() * total
            lo = 0
            hi = n - 1
            while lo < hi:
                mid = (lo + hi) // 2
                if r < totals[mid]:
                    hi = mid
                else:
                    lo = mid + 1
            picked.append(population[lo])
        return picked

    def random(self):
        """A float in [0, 1) from 53 random bits."""
        a = self.next32() >> 5
        b = self.next32() >> 6
        return (a * 67108864 + b) / _TWO_TO_53

    def uniform(self, a, b):
        """A float between a and b."""
        return a + (b - a) * self.random()
