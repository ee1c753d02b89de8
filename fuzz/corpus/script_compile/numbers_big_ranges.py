# range with bounds beyond 64 bits, and bounds near the edge of the
# machine's small integers.
big = 10 ** 20
r = range(big, big + 10, 3)
print(r, len(r), list(r))
print(r[0], r[-1], r[1:3], r[::-1], list(r[::-1]))
print(big + 3 in r, big + 4 in r, big in r, 5 in r, "x" in r)
print(bool(range(big, big)), bool(r), isinstance(r, range), type(r).__name__)
print(list(range(-big, -big - 7, -2)))
print(sum(range(2 ** 62 - 3, 2 ** 62 + 3)))
print(list(range(2 ** 63 - 2, 2 ** 63 + 2)))
print(list(range(-(2 ** 63) - 1, -(2 ** 63) + 2)))
print(range(0, 2 ** 100, 2 ** 98), len(range(0, 2 ** 100, 2 ** 98)))
print(range(2 ** 64)[2 ** 63], range(2 ** 64)[-1], range(10 ** 30)[12345])
huge = range(2 ** 70)
try:
    len(huge)
except OverflowError as e:
    print("OverflowError", e)
for bad in (2 ** 70, -(2 ** 70) - 1):
    try:
        huge[bad]
    except IndexError as e:
        print("IndexError", e)
try:
    range(0, big, 0)
except ValueError as e:
    print("ValueError", e)
try:
    range(big, 1.5)
except TypeError as e:
    print("TypeError", e)
try:
    huge["a"]
except TypeError as e:
    print("TypeError", e)
it = iter(range(big, big + 2))
print(next(it), next(it), next(it, "done"))
print([x % 7 for x in range(2 ** 64, 2 ** 64 + 40, 9)])
print(2 ** 64 + 9 in range(2 ** 64, 2 ** 64 + 40, 9), 2 ** 64 + 10 in range(2 ** 64, 2 ** 64 + 40, 9))
print(range(5, 2 ** 65)[3:10:2], range(2 ** 65, 5, -1)[:3])
print(range(10)[2:5], range(10)[::-2], range(10)[-3:], range(10)[5:2], list(range(10)[1:9:3]))
print(range(0, 2 ** 61 + 10, 2 ** 59)[1:], range(10)[::2 ** 70], range(5)[-2 ** 70:2 ** 70])
print(list(reversed(range(2 ** 70, 2 ** 70 + 5, 2))), list(reversed(range(big, big))))
try:
    range(10)[::0]
except ValueError as e:
    print("ValueError", e)
try:
    range(10)["a":]
except TypeError as e:
    print("TypeError", e)
# Both forms as sequences: attributes, equality with its hash, count and index.
for r in (range(10), range(3, 20, 4), range(big, big + 10, 3), range(5, 5), range(2 ** 70, 0, -2 ** 68)):
    print(r.start, r.stop, r.step, r.count(r.start), r.count(r.start - 1), r.index(r.start) if len(r) else None)
print(range(0) == range(5, 5), range(3) == range(0, 3, 1), range(0, 3, 2) == range(0, 4, 2), range(1, 2, 5) == range(1, 3, 7))
print(range(big, big + 1) == range(big, big + 2, 99), range(big) == range(big + 1), range(3) != range(3), range(3) == [0, 1, 2])
d = {range(0): "empty", range(big, big + 9, 3): "big"}
print(d[range(7, 7)], d[range(big, big + 7, 3)], hash(range(1, 2)) == hash(range(1, 2, 9)), len({range(3), range(0, 3)}))
print(range(3, 20, 4).index(15), range(big, big + 10, 3).index(big + 9), range(10).count(3.0), range(10).index(4.0), range(5).count("x"))
for bad in (lambda: range(10).index(10), lambda: range(big, big + 3).index(5), lambda: range(3) < range(4), lambda: range(3).index("x"), lambda: range(3).nope):
    try:
        bad()
    except (ValueError, TypeError, AttributeError) as e:
        print(type(e).__name__, e)
# Lengths beyond the small integers, and big indexes of short ranges.
print(len(range(-2 ** 60, 2 ** 63 - 1, 2)), len(range(2 ** 63, 2 ** 64, 2)), len(range(2 ** 62, -4, -1)), len(range(2 ** 63 - 1)))
for r, i in ((range(18, 10, -1), 2 ** 62), (range(8, -2, -3), -(2 ** 63)), (range(5), 2 ** 70)):
    try:
        r[i]
    except IndexError as e:
        print("IndexError", e)
