"""Stand-in for the interface values' native module.

Prepare with answer(name, value) or fail(name, type, message); the calls
are in `calls` as (name, argument) pairs; reset() forgets both.
"""

from __future__ import annotations

from _stand_in import Native

_native = Native("_vastrel_ui", ("read", "ability", "rules"))
calls = _native.calls
answer = _native.answer
fail = _native.fail
reset = _native.reset


def read(*args):
    return _native.call("read", args)


def ability(*args):
    return _native.call("ability", args)


def rules(*args):
    return _native.call("rules", args)
