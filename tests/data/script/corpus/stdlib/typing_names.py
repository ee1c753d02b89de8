# Annotated code importing the names of typing, as on CPython.
from __future__ import annotations

import typing
from typing import (Any, Callable, ClassVar, Dict, Generic, List, NamedTuple, Optional, Protocol, Tuple, TypeVar,
                    Union, cast, overload, TYPE_CHECKING, Text, NewType, final, get_type_hints, Iterable, Sequence)

T = TypeVar("T")
K = TypeVar("K", bound=int)
print(T, K, TYPE_CHECKING, Text is str)
x = List[int]
y = Optional["Fleet"]
z = Callable[[int], str]
w = Dict[str, List[int]]
u = Union[int, str]
print(repr(List), repr(Any))


class Box(Generic[T]):
    def __init__(self, item: T) -> None:
        self.item = item

    def get(self) -> T:
        return self.item


b = Box(3)
print(b.get(), isinstance(b, Box))


class Greeter(Protocol):
    def greet(self) -> str:
        ...


class English:
    def greet(self) -> str:
        return "hello"


print(English().greet(), cast(int, "s"))
UserId = NewType("UserId", int)
print(UserId(5), final(3))


@overload
def f(a: int) -> int:
    ...


def f(a):
    return a


print(f(2))
P = NamedTuple("P", [("x", int), ("y", int)])
print(P(1, 2), P(1, 2).x)
Q = NamedTuple("Q", x=int, y=str)
print(Q(3, "a"))


class C:
    a: int
    b: Optional[List[int]] = None
    c: ClassVar[int] = 2


print(sorted(get_type_hints(C)))
try:
    List()
except TypeError as e:
    print("TypeError")


def g(items: Iterable[int], seq: Sequence[str] | None = None) -> Tuple[int, ...]:
    return tuple(items)


print(g([1, 2]))
print(typing.Any is Any)


class Pair(NamedTuple):
    left: int
    right: str = "r"

    def both(self):
        return str(self.left) + self.right


print(Pair(1), Pair(2, "x").both(), Pair._fields, Pair(3) == (3, "r"))


class Movie(typing.TypedDict, total=False):
    title: str
    year: int


m = Movie(title="T", year=1999)
print(m, m["title"], isinstance(m, dict))
