# gcd, lcm, isqrt, comb, perm, prod, hypot, dist, fsum and exp2 with their messages, as on CPython.
import math

print(math.gcd(), math.gcd(12), math.gcd(-12, 18), math.gcd(0, 0), math.gcd(12, 18, 27), math.gcd(2**80, 6**40))
print(math.lcm(), math.lcm(4, 6), math.lcm(4, 0, 3), math.lcm(-4, 6), math.lcm(3, 5, 7))
print(math.isqrt(0), math.isqrt(1), math.isqrt(15), math.isqrt(16), math.isqrt(10**30), math.isqrt(10**30) == 10**15)
print(math.isqrt(2**127 - 1), all(math.isqrt(n) ** 2 <= n < (math.isqrt(n) + 1) ** 2 for n in range(2000)))
print(math.comb(5, 2), math.comb(50, 25), math.comb(3, 5), math.comb(10, 0), math.perm(5, 2), math.perm(5), math.perm(3, 4))
print(math.prod([]), math.prod([1, 2, 3, 4]), math.prod([2, 3], start=10), math.prod([1.5, 2]))
print(math.hypot(), math.hypot(3, 4), math.hypot(-5), math.hypot(1e200, 1e200), math.hypot(3, 4, 12))
print(math.hypot(math.inf, math.nan), math.hypot(1, math.nan))
print(math.dist((0, 0), (3, 4)), math.dist([1, 1, 1], [1, 1, 1]))
print(math.fsum([0.1] * 10), sum([0.1] * 10), math.fsum([1e100, 1.0, -1e100, 1e-100, 1e50, -1.0, -1e50]))
print(math.fsum([]), math.fsum([1, 2, 3]), math.fsum([math.inf, 1.0]), math.fsum([2.0 ** 53, 1.0, 2.0 ** -53]))
print(math.exp2(10), math.exp2(-1), math.exp2(0.5) == 2 ** 0.5)
print(math.pi, math.e, math.tau, math.inf, math.sqrt(2), math.floor(2.5), math.factorial(20))
for call in (lambda: math.isqrt(-1), lambda: math.fsum([math.inf, -math.inf]), lambda: math.dist((1,), (1, 2))):
    try:
        call()
    except ValueError as e:
        print("ValueError", e)
for call in (lambda: math.gcd(1.5), lambda: math.isqrt(2.0), lambda: math.comb(5.0, 2)):
    try:
        call()
    except TypeError as e:
        print("TypeError", e)
try:
    math.fsum([1e308, 1e308])
except OverflowError as e:
    print("OverflowError", e)
