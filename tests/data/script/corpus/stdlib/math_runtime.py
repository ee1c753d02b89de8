# expected output written by hand: the runtime differs from CPython here on purpose.
# The runtime's own messages, and cube roots as the power 1/3.
import math

for call in (lambda: math.comb(-1, 2), lambda: math.comb(3, -2), lambda: math.perm(-3), lambda: math.perm(3, -1)):
    try:
        call()
    except ValueError as e:
        print("ValueError", e)
print(math.cbrt(8), math.cbrt(-8), math.cbrt(0.0), math.cbrt(1000) == 1000 ** (1 / 3))
print(math.isqrt(10**30) == 10**15, math.gcd() == 0, math.lcm() == 1)
