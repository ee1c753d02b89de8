# reduce, partial, wraps, lru_cache, cache, cmp_to_key, total_ordering, cached_property and
# singledispatch, as on CPython.
import functools
from functools import reduce, partial, lru_cache, cache, cmp_to_key, total_ordering, cached_property, singledispatch, wraps
print(reduce(lambda a, b: a + b, [1, 2, 3]), reduce(lambda a, b: a * b, [], 7))
try:
    reduce(max, [])
except TypeError as e:
    print("TypeError", e)
def power(x, base=2, extra=0):
    return base ** x + extra
p = partial(power, base=3)
print(p(2), p(2, base=10), p(2, extra=1), p.keywords)
print(repr(partial(len, "ab", key=1)))
q = partial(max, 1, 2)
print(q(3), q(), repr(q), q.args, q.keywords, q.func is max)
pp = partial(q, 9)
print(pp.args, pp.func is max, pp())
try:
    partial(3)
except TypeError as e:
    print("TypeError", e)

def deco(f):
    @wraps(f)
    def inner(*a, **k):
        return f(*a, **k)
    return inner

@deco
def named(x):
    return x * 2
print(named(4))

calls = []
@lru_cache(maxsize=2)
def sq(x):
    calls.append(x)
    return x * x
print(sq(1), sq(2), sq(1), sq(3), sq(2), sq(1))
print(calls, sq.cache_info())
sq.cache_clear()
print(sq.cache_info())

@lru_cache
def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)
print(fib(80), fib.cache_info())

@cache
def kw(a, b=1):
    return a + b
print(kw(1), kw(1, b=1), kw(1, 1), kw(a=1), kw.cache_info())

@lru_cache(maxsize=None, typed=True)
def t(x):
    return repr(x)
print(t(1), t(1.0), t(True), t.cache_info())

@lru_cache(maxsize=0)
def z(x):
    return x
print(z(1), z(1), z.cache_info())

class Box:
    def __init__(self, v):
        self.v = v
    @lru_cache(maxsize=None)
    def double(self, k):
        return self.v * k
    def __hash__(self):
        return hash(self.v)
b = Box(5)
print(b.double(2), b.double(2), Box.double.cache_info())

print(sorted([3, 1, 2], key=cmp_to_key(lambda a, b: b - a)))
try:
    hash(cmp_to_key(lambda a, b: 0)(1))
except TypeError as e:
    print("TypeError")

@total_ordering
class V:
    def __init__(self, v):
        self.v = v
    def __eq__(self, o):
        return self.v == o.v
    def __lt__(self, o):
        return self.v < o.v
print(V(1) < V(2), V(1) > V(2), V(1) <= V(1), V(2) >= V(3), V(2) >= V(2))

@total_ordering
class W:
    def __init__(self, v):
        self.v = v
    def __eq__(self, o):
        return self.v == o.v
    def __ge__(self, o):
        return self.v >= o.v
print(W(1) < W(2), W(1) > W(2), W(1) <= W(1), W(2) >= W(3))
try:
    @total_ordering
    class N:
        pass
except ValueError as e:
    print("ValueError", e)

class Lazy:
    count = 0
    @cached_property
    def value(self):
        Lazy.count += 1
        return 42
l = Lazy()
print(l.value, l.value, Lazy.count, l.__dict__, type(Lazy.value).__name__)
l.value = 7
print(l.value)

@singledispatch
def show(x):
    return "default " + repr(x)
@show.register(int)
def _(x):
    return "int " + repr(x)
def show_list(x):
    return "list of " + str(len(x))
print(show.register(list, show_list) is show_list)
print(show(1), show(True), show("s"), show([1, 2]), show(2.5))
print(show.dispatch(bool) is show.registry[int], sorted(c.__name__ for c in show.registry))
class A: pass
class B(A): pass
class C(A): pass
class D(B, C): pass
show.register(C, lambda x: "C")
show.register(A, lambda x: "A")
print(show(D()), show(B()), show(A()))
try:
    show.register("nope")
except TypeError as e:
    print("TypeError")
