# Assigning to and deleting slices of lists: plain and extended slices,
# every kind of bound, values of any iterable kind (the list itself too),
# and the errors.
class Idx:
    def __init__(self, n):
        self.n = n

    def __index__(self):
        return self.n


def attempt(f):
    try:
        return repr(f())
    except Exception as e:
        return type(e).__name__ + ': ' + str(e)


def assigned(length, s, w):
    x = list(range(length))
    x[s] = w
    return x


def deleted(length, s):
    x = list(range(length))
    del x[s]
    return x


bounds = [None, 0, 2, 5, -1, -6]
for length in (0, 4):
    for a in bounds:
        for b in bounds:
            for c in (None, 2, -1, -2):
                s = slice(a, b, c)
                row = [attempt(lambda: assigned(length, s, w)) for w in ([], [7], (7, 8), 'xyz')]
                row.append(attempt(lambda: deleted(length, s)))
                row.append(attempt(lambda: assigned(length, s, (i * 10 for i in range(2)))))
                print(length, s, ' '.join(row))

x = [1, 2, 3]
x[0:0] = x
print(x)
x[len(x):] = [9]
x[-2 ** 70:1] = [0, 0]
print(x)
x[Idx(1):Idx(3)] = ['a']
print(x)
del x[::Idx(2)]
print(x)
x[1:] = x
print(x)
for bad in (5, None):
    for step in (None, 2):
        print(attempt(lambda: assigned(3, slice(0, 2, step), bad)))
print(attempt(lambda: assigned(3, slice(0, 2, 0), [])))
print(attempt(lambda: assigned(3, slice(0, 2, 1.5), [])))
y = [1, 2, 3, 4]


def shrinking():
    # Draws the items while emptying the list they go to.
    y.clear()
    yield 'p'


y[1:3] = shrinking()
print(y)
