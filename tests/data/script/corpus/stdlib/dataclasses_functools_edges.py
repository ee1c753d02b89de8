# Edge cases of lru_cache, partial, total_ordering and dataclass options, as on CPython.
from __future__ import annotations
import functools
from dataclasses import dataclass, field, fields, asdict, astuple, replace, FrozenInstanceError
from collections import OrderedDict, namedtuple

@functools.lru_cache(maxsize=3)
def f(a, b=0):
    if a < 0:
        raise ValueError("neg")
    return a * 10 + b
print(f(1, b=2), f(b=2, a=1), f(1, 2), f(a=1, b=2), f.cache_info())
try:
    f(-1)
except ValueError:
    pass
print(f.cache_info())
print(functools.reduce(lambda a, b: a + b, [], None), functools.reduce(lambda a, b: a + b, [5]))
P = functools.partial(dict, a=1)
print(P(b=2), P(a=3), P())

@functools.total_ordering
class G:
    def __init__(self, v): self.v = v
    def __eq__(self, o): return self.v == o.v
    def __gt__(self, o): return self.v > o.v
print(G(1) < G(2), G(2) <= G(2), G(3) >= G(4), G(1) > G(0))

@dataclass
class Empty:
    pass
print(Empty(), Empty() == Empty(), fields(Empty))

@dataclass(init=False)
class NoInit:
    a: int = 3
    b: list = field(default_factory=list)
n = NoInit()
print(n.a, hasattr(n, "b"))

@dataclass
class Base:
    a: int
@dataclass
class Sub(Base):
    b: int = 0
print(Base(1) == Sub(1), Sub(1) == Sub(1, 0), Sub(1, 2))

@dataclass(frozen=True)
class F:
    a: int
    b: tuple = ()
    def __post_init__(self):
        object.__setattr__(self, "b", (self.a,) * 2)
x = F(2)
print(x, replace(x, a=5), hash(x) == hash(F(2)))
Pt = namedtuple("Pt", "x y")

@dataclass
class Holder:
    p: Pt
    d: dict
    t: tuple
print(asdict(Holder(Pt(1, 2), {"k": [Pt(3, 4)]}, (1, [2]))), astuple(Holder(Pt(1, 2), {}, ())))
print(asdict(Holder(Pt(1, 2), {}, ()), dict_factory=OrderedDict))

@dataclass
class Kw:
    a: int
    b: int = field(default=2, kw_only=True)
    c: int = 3
print(Kw(1), Kw(1, 5, b=7))
try:
    @dataclass(order=True, eq=False)
    class Bad:
        a: int
except ValueError as e:
    print("ValueError", e)
try:
    @dataclass(unsafe_hash=True)
    class Bad2:
        a: int
        def __hash__(self):
            return 1
except TypeError as e:
    print("TypeError", e)

@dataclass(frozen=True)
class Fr:
    a: int
@dataclass(frozen=True)
class Fr2(Fr):
    b: int = 1
y = Fr2(1)
try:
    y.a = 3
except FrozenInstanceError as e:
    print(e)
print(y, y == Fr2(1, 1), {y: 1}[Fr2(1)])

@dataclass
class WithProp:
    a: int
    @property
    def double(self):
        return self.a * 2
print(WithProp(4).double)

class Plain:
    x: int = 1
@dataclass
class FromPlain(Plain):
    y: int = 2
print(FromPlain(), [f.name for f in fields(FromPlain)])
print(functools.cmp_to_key(lambda a, b: a - b)(3) < functools.cmp_to_key(lambda a, b: a - b)(4))
c = functools.cache(lambda x: x * 2)
print(c(3), c(3), c.cache_info())
