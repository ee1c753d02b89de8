# Bit patterns of the software math library: the same on every computer,
# never the host's. float.hex shows every bit.
import umath

ARGS = [0.0, -0.0, 1e-310, 1e-20, 0.1, 0.5, 0.7853981633974483, 1.0, 1.5, 2.0, 2.5, 3.0, 10.0, 100.5, 710.0, 1e22, -0.3, -1.0, -3.5]


def show(name, fn, args):
    parts = []
    for x in args:
        try:
            parts.append(fn(x).hex())
        except ValueError:
            parts.append('ValueError')
        except OverflowError:
            parts.append('OverflowError')
    print(name, ' '.join(parts))


for name in ('sin', 'cos', 'tan', 'asin', 'acos', 'atan', 'sinh', 'cosh', 'tanh', 'asinh', 'acosh', 'atanh',
             'exp', 'expm1', 'log', 'log2', 'log10', 'sqrt', 'erf', 'erfc', 'lgamma', 'gamma', 'fabs', 'floor', 'ceil',
             'trunc'):
    fn = getattr(umath, name)
    if name in ('floor', 'ceil', 'trunc'):
        show(name, lambda x: float(fn(x)) if abs(x) < 1e300 else x, ARGS)
    else:
        show(name, fn, ARGS)

PAIRS = [(1.0, 2.0), (-1.0, 0.5), (2.0, 0.5), (10.0, -3.0), (5.0, umath.inf), (-5.0, -umath.inf), (7.5, 2.0),
         (1e300, 1e-300), (0.0, -1.0), (2.0, 1023.0)]
for name in ('atan2', 'pow', 'fmod', 'copysign', 'ldexp'):
    fn = getattr(umath, name)
    parts = []
    for a, b in PAIRS:
        try:
            parts.append(fn(a, int(b) if name == 'ldexp' and abs(b) < 2000 else b).hex())
        except (ValueError, OverflowError, TypeError) as e:
            parts.append(type(e).__name__)
    print(name, ' '.join(parts))

# Exact cases the library pins: powers of two and of ten, halves to even.
print([umath.log2(2.0 ** k) for k in (-1074, -3, 0, 3, 1023)])
print([umath.log10(10.0 ** k) for k in range(23)])
print(umath.log10(1e23).hex(), umath.log2(3.0).hex())
print([round(x) for x in (0.5, 1.5, 2.5, -0.5, -1.5)], round(2.675, 2).hex(), round(-0.0))
print(umath.frexp(0.1), umath.modf(-2.5), umath.frexp(1e-310))
print(repr(0.1 + 0.2), repr(1e23), repr(2.0 ** 0.5), repr(1 / 3), 10 ** -5, 1e16, 123456789.0 * 1e10)
print((0.1).hex(), (7.0 ** 0.5).hex(), (2.0 ** -0.5).hex(), (3.0 % -2.0).hex(), (-7.5 // 2.0).hex())
print(umath.isnan(umath.nan), umath.isinf(-umath.inf), umath.isfinite(1e308), umath.nan != umath.nan)
print(umath.e.hex(), umath.pi.hex())
