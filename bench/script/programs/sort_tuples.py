# heap MiB: 64
# Sorting 100,000 tuples with a key function, then by the whole tuple.
x = 11
rows = []
for i in range(100000):
    x = (x * 1103515245 + 12345) % 2147483648
    rows.append((x % 1000, "n%d" % (x % 97), i))
by_key = sorted(rows, key=lambda r: r[0])
print(by_key[0], by_key[-1])
rows.sort()
print(rows[0], rows[-1])
