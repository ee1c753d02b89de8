# The transcendental functions of umath to 12 significant digits (their last
# digit may differ from CPython's), and the errors they raise.
import umath


def sig(r):
    # r to 12 significant digits, with its decimal exponent read off repr.
    if r != r or r == umath.inf or r == -umath.inf or r == 0:
        return repr(r)
    mantissa = ""
    exponent_text = ""
    seen_e = False
    for c in repr(abs(r)):
        if c == "e":
            seen_e = True
        elif seen_e:
            exponent_text += c
        else:
            mantissa += c
    exponent = int(exponent_text) if seen_e else 0
    # Leading digits before the point, or zeros after it.
    whole = 0
    zeros = 0
    after = False
    leading = True
    for c in mantissa:
        if c == ".":
            after = True
        elif not after:
            whole += 1
        elif leading and c == "0" and mantissa[0] == "0":
            zeros += 1
        else:
            leading = False
    exponent += (whole - 1) if mantissa[0] != "0" else -(zeros + 1)
    return repr(round(r, 11 - exponent))


def show(name, *args):
    try:
        r = getattr(umath, name)(*args)
        print(name, args, sig(r))
    except (ValueError, OverflowError, TypeError) as e:
        print(name, args, type(e).__name__, e)


points = [0.0, 1e-8, 0.25, 0.5, 0.999, 1.0, 1.5, 2.0, 3.14159, 10.0, 100.0, -0.3, -2.5, 1e6]
for f in ("sin", "cos", "tan", "atan", "sinh", "cosh", "tanh", "asinh", "exp", "expm1", "erf", "erfc"):
    for x in points:
        show(f, x)
for f in ("asin", "acos", "atanh"):
    for x in (-1.0, -0.5, 0.0, 0.3, 0.99, 1.0, 1.5):
        show(f, x)
for f in ("log", "log1p", "log2", "log10", "acosh", "sqrt", "gamma", "lgamma"):
    for x in (-2.0, -1.5, -1.0, 0.0, 0.5, 1.0, 2.5, 10.0, 1e100, 200.0):
        show(f, x)
for y, x in [(1.0, 1.0), (1.0, -1.0), (-1.0, -1.0), (0.0, -1.0), (-0.0, -1.0), (3.0, 0.0), (1e-300, 1.0)]:
    show("atan2", y, x)
for x, y in [(2.0, 0.5), (2.0, 10.0), (-2.0, 3.0), (-8.0, 1.0 / 3), (0.0, -1.0), (10.0, 400.0), (1.5, -2.5)]:
    show("pow", x, y)
show("log", 100.0, 10.0)
show("log", 8.0, 2.0)
show("exp", 1000.0)
show("exp", -1000.0)
show("sin", umath.inf)
show("fmod", umath.inf, 1.0)
show("fmod", 1.0, 0.0)
show("ldexp", 1.0, 2000)
show("sin", "x")
show("factorial", -1)
show("factorial", 2.0)
show("sin", 1, 2)
print(1.0 in (umath.sin(0.5) ** 2 + umath.cos(0.5) ** 2, 0.9999999999999999, 1.0000000000000002))
