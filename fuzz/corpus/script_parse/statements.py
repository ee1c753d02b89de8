from __future__ import annotations
import os, sys as system
import a.b.c as d
from . import x
from ..pkg.mod import (y as z, w,)
from ... import *
global_value: int = 3
other: list[int]
(paren): int
x = y = 1
a, *b = c
[d, e] = f, g
h.i += 2
j[0] //= 3
del k, l[1], m.n
assert p, "message"
pass

@decorator
@decorator.with_args(1, key=2)
def function(a, b=1, /, c=2, *args, d, e=3, **kwargs) -> Result[int]:
    """Doc."""
    global counter
    def inner():
        nonlocal a
        yield a
        yield
        x = yield from range(3)
        return
    return a


class Thing(Base, metaclass=Meta, **extra):
    field: int = 0
    other: ClassVar[str]

    def method(self, *, only):
        while True:
            if self:
                break
            elif only:
                continue
            else:
                pass
        else:
            pass
        for i, (j, k) in enumerate(pairs):
            pass
        else:
            return 1


try:
    risky()
except ValueError as error:
    raise RuntimeError("bad") from error
except (KeyError, IndexError):
    raise
except:
    pass
else:
    done = True
finally:
    cleanup()

with open(name) as handle, lock:
    pass
with (open(a) as b, open(c) as d,):
    pass
with (a, b) as c:
    pass
if a: b = 1; c = 2
def f(): return 1
