# Small-integer arithmetic: a linear congruential sequence, gcds and sums
# of digits.
def gcd(a, b):
    while b:
        a, b = b, a % b
    return a


seed = 12345
digits = 0
g = 0
for i in range(30000):
    seed = (seed * 1103515245 + 12345) % 2147483648
    n = seed
    while n > 0:
        digits = digits + n % 10
        n = n // 10
    g = g + gcd(seed, i + 1)
print(seed, digits, g)
