# Identities are numbers handed out in creation order (instances) or when
# first asked for (everything else); default reprs show them in hexadecimal
# where an address would be.


class Point:
    def __init__(self, x):
        self.x = x

    def where(self):
        return self.x


class Empty:
    pass


def gen():
    yield 1


made = [Point(i) for i in range(3)]
print([id(p) for p in made])
print(repr(made[0]), repr(made[2]))
e = Empty()
print(id(e), e)
o = object()
print(repr(o), id(o) == id(o))
g = gen()
print(repr(g))
print(repr(made[1].where))
print(repr(gen), repr(Point.where))
print(repr(Point), repr(Empty), repr(type(o)))
lam = lambda: 0
print(repr(lam))
print(id(None) - 3 * 2**62, id(False) - 3 * 2**62, id(True) - 3 * 2**62)
print(id(0) - 2**63, id(12345) - 2**63, id(-5) - 2**63)
print(id('interned name') == id('interned name'), id(made) == id(made))
# Asked in a different order, handed out in that order.
a, b, c = [], {}, ()
ids = [id(c), id(a), id(b)]
print([i - ids[0] for i in ids])
print(id(Point(9)) - id(made[2]))
