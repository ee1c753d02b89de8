"""Stand-in for the rules mods' native module.

Prepare with answer(name, value) or fail(name, type, message); the calls
are in `calls` as (name, argument) pairs; reset() forgets both.
"""

from __future__ import annotations

from _stand_in import Native

_native = Native("_vastrel_rules", ("read", "effect", "random", "ability", "option", "query", "rules"))
calls = _native.calls
answer = _native.answer
fail = _native.fail
reset = _native.reset


def read(*args):
    return _native.call("read", args)


def effect(*args):
    return _native.call("effect", args)


def random(*args):
    return _native.call("random", args)


def ability(*args):
    return _native.call("ability", args)


def option(*args):
    return _native.call("option", args)


def query(*args):
    return _native.call("query", args)


def rules(*args):
    return _native.call("rules", args)
