# Names through nested functions, classes and comprehensions.
x = "global"


def reads():
    return x


def shadows():
    x = "local"

    def inner():
        return x
    return inner()


def declares_global():
    global x
    x = "changed"


print(reads(), shadows())
declares_global()
print(reads(), x)


class Holder:
    x = "class"
    seen = x
    items = [x for _ in range(2)]

    def method(self):
        return x


print(Holder.seen, Holder.items, Holder().method())


def chain():
    a = 1

    def level1():
        b = 2

        def level2():
            nonlocal a, b
            a += 10
            b += 20
            return a + b
        return level2
    f = level1()
    return f(), f(), a

print(chain())


def comprehension_scopes():
    y = 5
    squares = {n: n * y for n in range(3)}
    nested = [[i * j for j in range(i)] for i in range(4)]
    total = sum_all([n for n in range(10) if n % 2 == 0])
    return squares, nested, total


def sum_all(values):
    s = 0
    for v in values:
        s += v
    return s

print(comprehension_scopes())


def default_time(value=x):
    return value

x = "later"
print(default_time(), x)

fns = []
for k in range(3):
    def show(k=k):
        return k
    fns.append(show)
print([f() for f in fns])
