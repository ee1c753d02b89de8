# A range beyond 64 bits keeps another record inside, but Python sees one
# range type for both.
B = 2 ** 70
r = range(B)
print(type(r) is range, type(r), r.__class__ is range, type(r).__name__, isinstance(r, range))
print(type(range(3)) is type(range(-B, B, 7)))
print(range.count(r, 5), range.index(r, 5), type(r)(3))
print(type(r) == type(range(1)), {type(range(1)), type(r)} == {range})
print(r == range(0, B), r[B - 1], r[-1], repr(r[::B // 4]), type(r[::B // 4]) is range)
print(range(0, B, 3)[2 ** 60:2 ** 61], type(range(0, 10)[::2]) is range)
try:
    len(r)
except OverflowError as e:
    print('OverflowError', e)
print(type(reversed(range(B))).__name__, next(reversed(range(B))))
print(sum(1 for _ in range(B, B + 5)), list(range(B, B + 3)))
