# Cells shared between a function and its closures, rebound with nonlocal.
def counter(start):
    count = start

    def step(by=1):
        nonlocal count
        count += by
        return count

    def peek():
        return count

    return step, peek


step, peek = counter(10)
print(step(), step(5), peek())
other_step, other_peek = counter(0)
print(other_step(), peek(), other_peek())


def adders():
    return [lambda x, n=n: x + n for n in range(3)]

print([f(10) for f in adders()])


def late():
    fs = [lambda: i for i in range(3)]
    return [f() for f in fs]

print(late())


def outer(a):
    def middle(b):
        def inner(c):
            return a + b + c
        return inner
    return middle

print(outer(1)(20)(300))


def parameter_cell(x):
    def get():
        return x
    x = x * 2
    return get()

print(parameter_cell(21))


def decorate(f):
    def wrapper(value):
        return ("wrapped", f(value))
    return wrapper


@decorate
def double(v):
    return v * 2

print(double(4))
