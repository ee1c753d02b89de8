"""Stand-in for the modding tool's test-command native module.

Prepare with answer(name, value) or fail(name, type, message); the calls
are in `calls` as (name, argument) pairs; reset() forgets both.
"""

from __future__ import annotations

from _stand_in import Native

_native = Native("_vastrel_testing", ("view", "rules"))
calls = _native.calls
answer = _native.answer
fail = _native.fail
reset = _native.reset


def view(*args):
    return _native.call("view", args)


def rules(*args):
    return _native.call("rules", args)
