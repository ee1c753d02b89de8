# Integers beyond 64 bits: the four operations with every sign, powers,
# shifts, bitwise operations on negatives and conversions in other bases.
f = 1
for i in range(1, 41):
    f = f * i
print(f, -f, type(f) is int, type(2 ** 100))
print(2 ** 64, 2 ** 63 - 1, -2 ** 63, 4611686018427387903 + 1, -4611686018427387904 - 1)
print((2 ** 62) * 2, (-2 ** 62) * -2, 3 ** 100, (-3) ** 101)
vals = [0, 1, -1, 7, -7, 2 ** 64 + 3, -(2 ** 64 + 3), 3 ** 80, -(3 ** 80), 2 ** 62, -(2 ** 62) - 1]
divs = [1, -1, 3, -3, 65536, 2 ** 40 + 1, -(2 ** 70 - 5), 7 ** 30]
def every(items, k):
    out = []
    i = 0
    while i < len(items):
        out.append(items[i])
        i = i + k
    return out


rows = []
for a in vals:
    for b in divs:
        rows.append((a // b, a % b, divmod(a, b)))
print(rows)
print([a + b for a in vals for b in vals])
print(every([a - b for a in vals for b in vals], 7))
print(every([a * b for a in vals for b in vals], 5))
print([a < b for a in vals for b in vals] == [b > a for a in vals for b in vals])
ranks = []
for a in vals:
    below = 0
    for b in vals:
        if b < a:
            below = below + 1
    ranks.append(below)
print(ranks)
print([a << 3 for a in vals], [a >> 5 for a in vals], [a >> 200 for a in vals])
print(1 << 100, -1 << 100, (1 << 100) >> 99, -(1 << 100) >> 99)
print(every([a & b for a in vals for b in vals], 3))
print(every([a | b for a in vals for b in vals], 3))
print(every([a ^ b for a in vals for b in vals], 3))
print([~a for a in vals], [-a for a in vals], [abs(a) for a in vals], [+a for a in vals])
print(pow(3, 1000, 10 ** 9 + 7), pow(2 ** 100, 2 ** 70, 3 ** 50), pow(-5, 3, 7), pow(5, 3, -7), pow(3, -1, 7), pow(38, -1, 97))
print(pow(2, -2), 2 ** -1, (-2) ** -3, 10 ** -5)
print(hex(2 ** 100), oct(-(2 ** 70)), bin(12345678901234567890), hex(-255), bin(0))
print(int('123456789012345678901234567890'), int('-0x' + 'f' * 30, 16), int('zz' * 10, 36), int('0b101', 0))
print(int('1_000_000_000_000_000_000_000'), int('  -77  '), int('0o777', 0), int('0x_ff', 16))
print((2 ** 100).bit_length(), (-(2 ** 100)).bit_length(), (0).bit_length(), (255).bit_length())
print(str(10 ** 50), repr(-10 ** 50), 10 ** 50 == 10 ** 50, 10 ** 50 != 10 ** 50 + 1)
print(2 ** 100 / 2 ** 98, (10 ** 30) / 7, 1 / 3, -7 / 2, 10 ** 400 // 10 ** 399, 2 ** 1000 / 2 ** 999)
d = {2 ** 100: 'big', 1: 'one', -1: 'minus'}
print(d[2 ** 100], d[1.0], d[True], d.get(2.0 ** 100), (2 ** 100) in d, 2.0 ** 100 in d)
print(True + 2 ** 70, 2 ** 70 - True, int(True), bool(2 ** 70), bool(0 * 2 ** 70))
x = 1
for i in range(200):
    x = x * 3 + i
print(x, x % 1000007, x // (2 ** 300 + 17))
