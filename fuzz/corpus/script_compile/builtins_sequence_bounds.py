# Index and bound arguments of list and tuple methods and of slices: ints,
# bools, __index__ objects, int subclasses and ints beyond 64 bits.
class Idx:
    def __index__(self):
        return 1


class Sub(int):
    pass


def attempt(f):
    try:
        print(f())
    except Exception as e:
        print(type(e).__name__, e)


xs = [1, 2, 3]
xs.insert(Idx(), 'a')
print(xs)
xs.insert(True, 'b')
print(xs)
print(xs.index(2, Idx()), (1, 2, 1).index(1, Sub(1)))
attempt(lambda: xs.insert('x', 1))
attempt(lambda: xs.index(2, 1.5))
attempt(lambda: xs.index(2, 0, None))
print([1, 2, 3].index(2, -2 ** 70), [1, 2, 3].index(2, 0, 2 ** 70), (1, 2).index(2, Sub(-5)))
attempt(lambda: [1, 2].index(3, 2 ** 70))
print([1, 2, 3, 4][Idx():2 ** 80], [1, 2, 3][-2 ** 70:Sub(2)])
attempt(lambda: [1][1.5:])
