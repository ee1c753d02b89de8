# Membership, count and index of ranges for floats and other objects equal to ints.
r = range(5)
print(3.0 in r, 3.5 in r, True in r, 4.0 in range(0, 10, 2), 5.0 in range(0, 10, 2), -1.0 in r)
print(r.count(3.0), r.count(True), r.count(3.5), r.index(3.0), r.index(True))
class Eq:
    def __eq__(self, other): return other == 2
print(Eq() in r, r.count(Eq()), r.index(Eq()))
try:
    r.index(3.5)
except ValueError as e:
    print('ValueError', e)
print(float('nan') in r, 'x' in r)
print(range(10).count(2.0), range(0, 10, 3).index(6.0))
class I(int): pass
print(range(5).index(I(2)), I(3) in range(5), range(5).count(I(9)))
for r in (range(-10, 10, 3), range(10, -10, -3), range(0), range(2**62, 2**62 + 10)):
    print([x for x in (-7.0, -7.5, -4.0, 2.0, 4.0, 5.0, 2.0**62, 2.0**62 + 4) if x in r])
print(float(2**62) in range(2**62, 2**62 + 10), range(2**62, 2**62 + 10).index(float(2**62)))
print(float('inf') in range(3), float('-inf') in range(-3, 3), -0.0 in range(1), range(1).index(-0.0))
try:
    range(5).index(I(7))
except ValueError as e:
    print(e)
try:
    range(5).index(7)
except ValueError as e:
    print(e)
