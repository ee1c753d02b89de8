import umath
class Plain:
    pass
class WithHash:
    def __init__(self, v):
        self.v = v
    def __hash__(self):
        return self.v
class WithEq:
    def __eq__(self, other):
        return self is other
def f():
    pass
values = [0, 1, -1, 7, -7, 1073741788, 1073741789, 1073741790, -1073741789, 2**30, 2**31, 2**62, 2**63, -2**63, 2**64 + 5, -(2**100), 10**30,
          0.0, -0.0, 0.5, 1.5, -2.25, 1e300, 1e-300, umath.inf, -umath.inf, 3.0,
          '', 'a', 'ab', 'hash me', 'é', '\u4e2d\u6587', b'', b'a', b'bytes',
          (), (1,), (1, 2), ('a', (1, 2.5)), frozenset(), frozenset({1, 2, 3}), frozenset({'x', 'y'}),
          None, True, False, range(3), WithHash(2**40 + 3), WithHash(-1), Plain(), Plain]
for v in values:
    print(type(v).__name__, hash(v))
print(hash(f) == hash(f), 0 <= hash(f) < 2**30)
try:
    hash(WithEq())
except TypeError as e:
    print('TypeError:', e)
try:
    hash([])
except TypeError as e:
    print('TypeError:', e)
print(hash(umath.nan) == hash(umath.nan))
