# Sending, throwing with a type and value, spreading a class's iterator once, and views compared as sets.
class It:
    def __init__(self):
        self.calls = 0
    def __iter__(self):
        self.calls += 1
        return iter([1, 2])
it = It()
def f(*a):
    return a
print(f(*it), it.calls)
def gen():
    x = yield 1
    print("got", x)
    yield 2
g = gen()
print(g.send(None), g.send("hi"))
try:
    g.send(1)
    g.send(2)
except StopIteration as e:
    print("stop", e.value)
try:
    gen().send(5)
except TypeError as e:
    print(e)
def gen2():
    yield from gen()
h = gen2()
print(next(h), h.send("via"))
def throw_types():
    try:
        yield
    except Exception as e:
        yield repr(e)
t = throw_types(); next(t)
print(t.throw(ValueError, "msg"))
t = throw_types(); next(t)
try:
    t.throw(5)
except TypeError as e:
    print(e)
print(type(iter(range(3))).__name__, type({}.keys()).__name__, type({}.items()).__name__)
print([x for x in range(3) if x] == [1, 2], list(map(None.__class__, [])))
d = {1: 2}
print(d.items() == d.items())
d = {1: 2, 3: 4}
e = {3: 4, 1: 2}
print(d.keys() == e.keys(), d.items() == e.items(), d.keys() == {1, 3}, d.keys() <= {1, 3, 5}, d.keys() < {1, 3},
      d.items() > {(1, 2)}, d.keys() != {1}, d.values() == d.values(), d.keys() == [1, 3])
try:
    d.keys() < [1]
except TypeError as e:
    print(e)
