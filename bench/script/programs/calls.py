# Python-to-Python calls: recursion, defaults, keywords and closures.
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


def scaled(x, factor=2, *, offset=0):
    return x * factor + offset


def make_adder(k):
    def add(x):
        return x + k
    return add


add3 = make_adder(3)
acc = 0
for i in range(20000):
    acc = acc + scaled(i) + scaled(i, 3, offset=1) + add3(i)
print(fib(22), acc)
