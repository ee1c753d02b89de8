# +, -, *, // and % of long integers of every sign and mixed sizes, small
# operands on either side, results that shrink back to small integers.
seed = 12345
def rand(bits):
    global seed
    out = 0
    for _ in range(bits // 32 + 1):
        seed = (seed * 6364136223846793005 + 1442695040888963407) % 2 ** 64
        out = (out << 32) | (seed >> 32)
    return out % (2 ** bits)

values = [0, 1, -1, 7, -7, 2 ** 62 - 1, -(2 ** 62), 2 ** 64, -(2 ** 64) + 1, 65535, -65536]
for bits in (20, 63, 64, 65, 100, 129, 500, 1000):
    values.append(rand(bits))
    values.append(-rand(bits))
total = 0
for a in values:
    for b in values:
        s = a + b
        d = a - b
        p = a * b
        total = (total * 31 + s + 3 * d + 5 * p) % (2 ** 127 - 1)
        if b != 0:
            q, r = a // b, a % b
            assert q * b + r == a
            assert (r == 0) or ((r < 0) == (b < 0))
            total = (total * 31 + q + 7 * r) % (2 ** 127 - 1)
print(total)
print(values[12] * values[13], values[14] - values[14], values[15] + values[15])
print((2 ** 64 - 1) * (2 ** 64 + 1), -(2 ** 64) * 2 ** 64, (2 ** 100 + 1) - 2 ** 100, (-2 ** 100) + 2 ** 100)
print(10 ** 40 // 7, -(10 ** 40) // 7, 10 ** 40 // -7, -(10 ** 40) // -(10 ** 20 + 1), 10 ** 40 // (10 ** 40 + 1), -1 // 10 ** 30)
print(2 ** 80 * 0, 0 * -(2 ** 80), True + 2 ** 70, 2 ** 70 * False, (2 ** 70) * True)
