# The exact operations of umath, printed in full.
import umath

values = [0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 3.7, -3.7, 1e300, -1e-300, 5e-324, 4503599627370497.0, 123456.789]
for x in values:
    print(repr(x), umath.floor(x), umath.ceil(x), umath.trunc(x), round(x), umath.fabs(x))
    print(" ", umath.frexp(x), umath.modf(x), umath.copysign(2.0, x), umath.sqrt(umath.fabs(x)))
    print(" ", umath.isfinite(x), umath.isinf(x), umath.isnan(x), umath.ldexp(x, 3), umath.ldexp(x, -1074))

pairs = [(5.0, 3.0), (-5.0, 3.0), (5.0, -3.0), (1e308, 3.0), (0.1, 0.01), (5.0, umath.inf), (-5.0, -umath.inf),
         (7.5, 0.5), (-4.0, 2.0), (1e-310, 3e-320)]
for x, y in pairs:
    print(repr(x), repr(y), umath.fmod(x, y), x % y if y != umath.inf and y != -umath.inf else "-")

for name in ("inf", "nan"):
    v = getattr(umath, name)
    print(name, v, umath.isinf(v), umath.isnan(v), umath.fmod(v, 1.0) if name == "nan" else "-")
print(umath.pi, umath.e, umath.tau, umath.degrees(1.0), umath.radians(180.0))
print(umath.log2(8.0), umath.log2(0.125), umath.log2(2.0 ** -1074), umath.log10(1e22), umath.log10(1.0), umath.log10(1000.0))
print(umath.floor(7), umath.ceil(-7), umath.trunc(-7), umath.trunc(True), umath.floor(False))
print([umath.factorial(n) for n in range(0, 30, 3)])
print(umath.factorial(60))
print(umath.isclose(1.0, 1.0 + 1e-10), umath.isclose(1.0, 1.1), umath.isclose(1.0, 1.1, rel_tol=0.2),
      umath.isclose(0.0, 1e-12, abs_tol=1e-9), umath.isclose(umath.inf, umath.inf))
print([umath.gamma(float(n)) for n in range(1, 24)])
