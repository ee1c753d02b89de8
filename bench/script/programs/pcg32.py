# A PCG32 generator in Python: 64-bit state arithmetic modulo 2^64, which
# leaves the small-integer range at every step.
MASK64 = (1 << 64) - 1
MASK32 = (1 << 32) - 1


class Pcg32:
    def __init__(self, seed, stream):
        self.state = 0
        self.inc = ((stream << 1) | 1) & MASK64
        self.next()
        self.state = (self.state + seed) & MASK64
        self.next()

    def next(self):
        old = self.state
        self.state = (old * 6364136223846793005 + self.inc) & MASK64
        shifted = (((old >> 18) ^ old) >> 27) & MASK32
        rot = old >> 59
        return ((shifted >> rot) | (shifted << ((-rot) & 31))) & MASK32


g = Pcg32(42, 54)
total = 0
for i in range(20000):
    total = (total + g.next()) & MASK64
print(total, g.next())
