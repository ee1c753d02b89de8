"""Mathematical functions on the runtime's software math, the same on every computer: the interpreter's
umath plus gcd, lcm, isqrt, comb, perm, prod, hypot, dist, fsum, cbrt and exp2

The transcendental functions may differ from CPython's in the last digit.

(Vastrel script runtime)"""

from umath import *
from umath import sqrt as _sqrt, isinf as _isinf, isnan as _isnan, isfinite as _isfinite


def _index(x):
    if isinstance(x, int):
        return x
    method = getattr(type(x), "__index__", None)
    if method is None:
        raise TypeError("'{}' object cannot be interpreted as an integer".format(type(x).__name__))
    return method(x)


def gcd(*integers):
    result = 0
    for n in integers:
        n = _index(n)
        a = result if result >= 0 else -result
        b = n if n >= 0 else -n
        while b:
            a, b = b, a % b
        result = a
    return result


def lcm(*integers):
    result = 1
    for n in integers:
        n = _index(n)
        if result == 0 or n == 0:
            result = 0
            continue
        a = result if result >= 0 else -result
        b = n if n >= 0 else -n
        result = a // gcd(a, b) * b
    return result


def isqrt(n):
    n = _index(n)
    if n < 0:
        raise ValueError("isqrt() argument must be nonnegative")
    if n == 0:
        return 0
    # Newton's method from a power of two above the root: the guesses fall
    # to the root and stop there.
    x = 1 << ((n.bit_length() + 1) // 2)
    while True:
        y = (x + n // x) // 2
        if y >= x:
            return x
        x = y


def perm(n, k=None):
    n = _index(n)
    if k is None:
        k = n
    k = _index(k)
    if n < 0 or k < 0:
        raise ValueError("n and k must be non-negative")
    if k > n:
        return 0
    result = 1
    for i in range(n - k + 1, n + 1):
        result *= i
    return result


def comb(n, k):
    n = _index(n)
    k = _index(k)
    if n < 0 or k < 0:
        raise ValueError("n and k must be non-negative")
    if k > n:
        return 0
    k = min(k, n - k)
    result = 1
    for i in range(1, k + 1):
        result = result * (n - k + i) // i
    return result


def prod(iterable, *, start=1):
    result = start
    for x in iterable:
        result = result * x
    return result


def _float(x):
    if isinstance(x, float):
        return x
    if isinstance(x, int):
        return float(x)
    method = getattr(type(x), "__float__", None)
    if method is None:
        method = getattr(type(x), "__index__", None)
        if method is None:
            raise TypeError("must be real number, not " + type(x).__name__)
        return float(method(x))
    return method(x)


def _hypot(values):
    largest = 0.0
    found_nan = False
    for v in values:
        if _isinf(v):
            return inf
        if _isnan(v):
            found_nan = True
        elif v > largest:
            largest = v
    if found_nan:
        return nan
    if largest == 0.0 or len(values) == 1:
        return largest
    # Scaled by the largest, so that no square overflows or vanishes.
    total = 0.0
    for v in values:
        r = v / largest
        total += r * r
    return _sqrt(total) * largest


def hypot(*coordinates):
    return _hypot([abs(_float(x)) for x in coordinates])


def dist(p, q):
    p = tuple(p)
    q = tuple(q)
    if len(p) != len(q):
        raise ValueError("both points must have the same number of dimensions")
    return _hypot([abs(_float(a) - _float(b)) for a, b in zip(p, q)])


def fsum(seq):
    # Shewchuk's exact partial sums: the partials never overlap and together
    # hold the exact total of what was read.
    partials = []
    special = 0.0
    infinities = 0.0
    for x in seq:
        x = _float(x)
        if not _isfinite(x):
            if _isinf(x):
                infinities += x
            special += x
            continue
        i = 0
        for y in partials:
            if abs(x) < abs(y):
                x, y = y, x
            hi = x + y
            lo = y - (hi - x)
            if lo != 0.0:
                partials[i] = lo
                i += 1
            x = hi
        if not _isfinite(x):
            raise OverflowError("intermediate overflow in fsum")
        del partials[i:]
        partials.append(x)
    if special != 0.0 or _isnan(special):
        if _isnan(infinities):
            raise ValueError("-inf + inf in fsum")
        return special
    # Added up once from the largest, with the correction for a total that
    # lies halfway between two floats.
    n = len(partials)
    if n == 0:
        return 0.0
    n -= 1
    hi = partials[n]
    lo = 0.0
    while n > 0:
        x = hi
        n -= 1
        y = partials[n]
        hi = x + y
        yr = hi - x
        lo = y - yr
        if lo != 0.0:
            break
    if n > 0 and ((lo < 0.0 and partials[n - 1] < 0.0) or (lo > 0.0 and partials[n - 1] > 0.0)):
        y = lo * 2.0
        x = hi + y
        yr = x - hi
        if y == yr:
            hi = x
    return hi


def cbrt(x):
    x = _float(x)
    if x < 0.0:
        return -((-x) ** (1.0 / 3.0))
    return x ** (1.0 / 3.0)


def exp2(x):
    return 2.0 ** _float(x)
