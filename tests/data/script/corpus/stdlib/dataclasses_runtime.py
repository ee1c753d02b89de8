# expected output written by hand: the runtime differs from CPython here on purpose.
# A field defined again moves to the end; ordering another type names '<';
# replace() refuses fields itself; annotations are read as text.
from dataclasses import dataclass, field, fields, replace


@dataclass
class Base:
    x: int = 1
    y: int = 2


@dataclass
class Again(Base):
    x: int = 3
    z: int = 4


print([f.name for f in fields(Again)], Again(), Again(7, 8, 9))


@dataclass
class Left:
    a: int = 0


@dataclass
class Right:
    a: str = "r"
    b: int = 5


@dataclass
class Both(Left, Right):
    c: int = 6


print([f.name for f in fields(Both)], Both())


@dataclass(order=True)
class Ranked:
    rank: int


for compare in (lambda a, b: a < b, lambda a, b: a <= b, lambda a, b: a > b, lambda a, b: a >= b):
    try:
        compare(Ranked(1), 3)
    except TypeError as e:
        print("TypeError", e)


@dataclass
class Config:
    name: str
    derived: int = field(init=False, default=0)
    extra: ClassVar[int] = 1


c = Config("n")
try:
    replace(c, derived=1)
except ValueError as e:
    print("ValueError", e)
try:
    replace(c, nope=1, other=2)
except TypeError as e:
    print("TypeError", e)
try:
    replace(c, extra=2)
except TypeError as e:
    print("TypeError", e)
print(replace(c, name="m"), [f.name for f in fields(Config)], [f.type for f in fields(Config)])


@dataclass
class Shown:
    when: KW_ONLY
    a: int = 1
    b: typing.ClassVar[int] = 2


print(Shown(a=4), [f.name for f in fields(Shown)])
try:
    Shown(4)
except TypeError as e:
    print("TypeError", e)
