"""Stand-in for the computer players' native module.

Prepare with answer(name, value) or fail(name, type, message); the calls
are in `calls` as (name, argument) pairs; reset() forgets both.
"""

from __future__ import annotations

from _stand_in import Native

_native = Native("_vastrel", ("query", "rules", "builtin", "builtin_answer", "apply"))
calls = _native.calls
answer = _native.answer
fail = _native.fail
reset = _native.reset


def query(*args):
    return _native.call("query", args)


def rules(*args):
    return _native.call("rules", args)


def builtin(*args):
    return _native.call("builtin", args)


def builtin_answer(*args):
    return _native.call("builtin_answer", args)


def apply(*args):
    return _native.call("apply", args)
