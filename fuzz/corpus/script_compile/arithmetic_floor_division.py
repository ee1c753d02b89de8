# Floor division and modulo of small integers of both signs, up to the
# ends of the small range.
vals = [-7, -6, -1, 0, 1, 5, 6, 7, 4611686018427387903, -4611686018427387904]
out = []
for a in vals:
    for b in [1, 2, 3, 7, 1000000007]:
        out.append((a // b, a % b))
print(out)
print(-5 * 3, 123456789 * 987654, 7 - 10, -(-4611686018427387903), 2 ** 61, 1 << 40, -17 >> 2, 6 & 3, 6 | 3, 6 ^ 3, ~5)
