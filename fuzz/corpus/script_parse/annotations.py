from __future__ import annotations
from typing import Optional, Callable


class Record:
    name: str
    count: int = 0
    ships: list[Ship] = []
    owner: Optional[Empire] = None
    handler: Callable[[int, str], bool]
    mapping: dict[str, tuple[int, ...]]
    either: int | None
    literal: Literal["a", 1, -2]
    dotted: typing.ClassVar[int]


def move(fleet: Fleet, *, speed: int = 1, **rest: Any) -> tuple[int, int] | None:
    return None
