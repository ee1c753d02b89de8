# dataclass with its options, field, fields, asdict, astuple, replace and their messages, as on CPython;
# the class with frozen, order, a default factory and KW_ONLY among them.
from __future__ import annotations

import dataclasses
from dataclasses import dataclass, field, fields, asdict, astuple, replace, is_dataclass, KW_ONLY, FrozenInstanceError, MISSING
from typing import ClassVar, List


@dataclass
class Point:
    x: int
    y: int = 0
    tags: list = field(default_factory=list)
    count: ClassVar[int] = 0

p = Point(1)
print(p, Point(1, 2, ["a"]), p == Point(1, 0, []), p == (1, 0), p != Point(2))
print([f.name for f in fields(p)], [f.type for f in fields(Point)], Point.count)
print(asdict(p), astuple(Point(3, 4, [1, [2]])), is_dataclass(p), is_dataclass(Point), is_dataclass(3))
print(replace(p, y=5), p.tags is replace(p).tags)
print(Point.__hash__)

@dataclass(frozen=True, order=True)
class Ship:
    name: str
    speed: int = field(default=1, compare=False)
    cargo: list = field(default_factory=list, repr=False, hash=False)
    _: KW_ONLY
    owner: int = 0
    crew: int = field(default=5)

s = Ship("Alpha", 3, owner=2)
t = Ship("Beta")
print(s, t, s < t, s <= t, t > s, t >= s, s == Ship("Alpha", 9, owner=2))
print(sorted([t, s, Ship("Aa")]))
print(hash(s) == hash(Ship("Alpha", 4, [1], owner=2)))
try:
    s.name = "x"
except FrozenInstanceError as e:
    print("FrozenInstanceError", e, isinstance(e, AttributeError))
try:
    del s.speed
except FrozenInstanceError as e:
    print("FrozenInstanceError", e)
try:
    s.other = 1
except FrozenInstanceError as e:
    print("FrozenInstanceError", e)
try:
    Ship("a", 1, [], 3)
except TypeError as e:
    print("TypeError", e)

try:
    @dataclass
    class Bad:
        items: list = []
except ValueError as e:
    print("ValueError", e)

try:
    @dataclass
    class Bad2:
        a: int = 1
        b: int
except TypeError as e:
    print("TypeError", e)

try:
    field(default=1, default_factory=list)
except ValueError as e:
    print("ValueError", e)

@dataclass
class Post:
    a: int
    b: int = field(init=False)
    c: int = field(init=False, default=7)
    def __post_init__(self):
        self.b = self.a * 2
q = Post(3)
print(q, asdict(q))

@dataclass
class Base:
    a: int
    b: str = "b"

@dataclass
class Derived(Base):
    c: float = 1.5

print(Derived(1), Derived(1, "x", 2.5), [f.name for f in fields(Derived)])

@dataclass(eq=False)
class NoEq:
    a: int
print(NoEq(1) == NoEq(1), hash(NoEq(1)) is not None)

@dataclass(unsafe_hash=True)
class Hashy:
    a: int
    b: int = field(hash=False)
print(hash(Hashy(1, 2)) == hash(Hashy(1, 3)))

@dataclass
class Own:
    a: int
    def __repr__(self):
        return "Own!"
print(Own(1), Own(1) == Own(1))

@dataclass(repr=False)
class NoRepr:
    a: int
print(repr(NoRepr(1)).startswith("<"))

for args, kw in [((1, 2, 3, 4), {}), ((), {"y": 1}), ((1,), {"x": 1}), ((1,), {"zz": 2})]:
    try:
        Point(*args, **kw)
    except TypeError as e:
        print("TypeError", e)

try:
    fields(3)
except TypeError as e:
    print("TypeError", e)
try:
    asdict(Point)
except TypeError as e:
    print("TypeError", e)
try:
    astuple(3)
except TypeError as e:
    print("TypeError", e)

@dataclass
class Node:
    value: int
    children: List[Node] = field(default_factory=list)
    meta: dict = field(default_factory=dict)
tree = Node(1, [Node(2), Node(3, meta={"k": (1, 2)})])
print(asdict(tree))
print(astuple(tree))

@dataclass
class Self_:
    self: int
print(Self_(4))

@dataclass(kw_only=True)
class AllKw:
    a: int
    b: int = 2
print(AllKw(a=1))
try:
    AllKw(1)
except TypeError as e:
    print("TypeError", e)

@dataclass(frozen=True)
class FrozenBase:
    a: int
try:
    @dataclass
    class Thawed(FrozenBase):
        b: int = 0
except TypeError as e:
    print("TypeError", e)

@dataclass
class WithField:
    a: int = field(default=3)
    b: int = field(default_factory=lambda: 9)
print(WithField.a, hasattr(WithField, "b"), WithField())
print(fields(WithField)[0].default, fields(WithField)[1].default is MISSING)

def local():
    @dataclass
    class Inner:
        v: int
    return Inner
print(local()(1))

class Outer:
    @dataclass
    class Nested:
        v: int
print(Outer.Nested(2))

@dataclass
class Rec:
    items: list = field(default_factory=list)
r = Rec()
r.items.append(r)
print(r)
