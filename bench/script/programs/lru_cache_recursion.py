# heap MiB: 32
# Memoised recursion through functools.lru_cache: an unbounded cache over a
# two-argument recursion (integer partitions), cleared between rounds, and
# a small bounded cache that keeps evicting (Fibonacci numbers modulo a
# prime, read upwards, far more keys than places).
from functools import lru_cache


@lru_cache(maxsize=None)
def partitions(n, largest):
    if n == 0:
        return 1
    if n < 0 or largest == 0:
        return 0
    return partitions(n - largest, largest) + partitions(n, largest - 1)


@lru_cache(maxsize=64)
def fib(n):
    if n < 2:
        return n
    return (fib(n - 1) + fib(n - 2)) % 1000003


total = 0
for size in range(150, 160):
    partitions.cache_clear()
    total += partitions(size, size) % 1000003
info = partitions.cache_info()
for round in range(5):
    fib.cache_clear()
    for n in range(3000):
        total += fib(n)
print(total, info.hits, info.misses, fib.cache_info().currsize)
