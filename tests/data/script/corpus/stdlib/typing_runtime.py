# expected output written by hand: the runtime differs from CPython here on purpose.
# The names are placeholders that mean nothing at run time.
import typing
from typing import Any, Callable, Dict, Generic, List, Optional, Protocol, TypeVar, TypedDict, Union

T = TypeVar("T")
print(List[int], Optional["Fleet"], Callable[[int], str], Dict[str, List[int]], Union[int, None])
print(List[int] | None, None | Any, T | int, Any[int], repr(typing.Never), typing.ParamSpec("P"), typing.TypeVarTuple("Ts"))
print(TypeVar("C", covariant=True), TypeVar("N", int, str).__constraints__, typing.Text)
for placeholder in (Any, List[int], Optional):
    try:
        placeholder()
    except TypeError as e:
        print("TypeError", e)


class Box(Generic[T]):
    pass


class Proto(Protocol):
    def method(self):
        ...


print(Box[int] is Box, Generic[T] is Generic, Proto[int] is Proto, isinstance(Proto(), Protocol))
print(TypedDict("Movie", {"name": str}), typing.NewType("UserId", int)(3), typing.reveal_type(4))
try:
    typing.assert_never(1)
except AssertionError as e:
    print("AssertionError", e)
print(typing.get_type_hints(Box), typing.no_type_check(5), typing.runtime_checkable(Box) is Box)


@typing.dataclass_transform(frozen_default=True)
def model(cls):
    return cls


print(model(int))
