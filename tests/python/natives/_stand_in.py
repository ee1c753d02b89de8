"""What the stand-ins of the engine's native modules share.

A stand-in offers one function per native of the module it stands for.
Each takes one map, as the engine's natives do, and answers what the test
prepared for it, or raises the exception the test named; every call is
recorded, refused ones too. Values cross as they would to and from the
engine: a float, a set or a key that is no text is refused in the bridge's
own words, tuples arrive as lists, and what is recorded and answered is a
fresh copy, so that neither side's later changes reach the other.
"""

from __future__ import annotations

import builtins

_LIMIT = 100
_CROSSING = "what crosses to the engine is None, bool, int, str, list, tuple and dict"


def _crossed(value, path, error, depth=0):
    # The value as the engine's side of the bridge would hold it.
    if depth > _LIMIT:
        raise error(path + " is nested more than 100 levels deep (or contains itself)")
    if value is None or value is True or value is False or isinstance(value, str):
        return value
    if isinstance(value, int):
        if value < -0x8000000000000000 or value > 0x7FFFFFFFFFFFFFFF:
            raise error(path + " is an integer that doesn't fit in 64 bits")
        return value
    if isinstance(value, float):
        raise error(path + " is a float; only whole numbers cross to the engine (use round() or int())")
    if isinstance(value, (list, tuple)):
        return [_crossed(item, path + "[" + str(i) + "]", error, depth + 1) for i, item in enumerate(value)]
    if isinstance(value, dict):
        for key in value:
            if not isinstance(key, str):
                raise error(path + " has a key of type " + type(key).__name__ + "; map keys must be strings")
        return {key: _crossed(item, path + "['" + key + "']", error, depth + 1) for key, item in value.items()}
    raise error(path + " is a " + type(value).__name__ + "; " + _CROSSING)


def _exception_type(name):
    # The engine raises the built-in exception it names; a name it does not
    # know, or one that is no error (SystemExit), comes out as RuntimeError.
    found = getattr(builtins, name, None)
    if isinstance(found, type) and issubclass(found, Exception):
        return found
    return RuntimeError


class Native:
    """The prepared answers and the record of calls of one stand-in module."""

    def __init__(self, module, names):
        self.module = module
        self.names = names
        self.calls = []
        self._answers = {}

    def _known(self, name):
        if name not in self.names:
            raise ValueError(self.module + " has no native " + repr(name) + " (it has " + ", ".join(self.names) + ")")

    def answer(self, name, value):
        """Every later call of the native answers `value`, or, for a function, what it gives for the argument."""
        self._known(name)
        self._answers[name] = (value, None)

    def fail(self, name, type_name, message):
        """Every later call of the native raises the named exception with the message."""
        self._known(name)
        self._answers[name] = (None, (type_name, message))

    def reset(self):
        """Forgets the answers and the calls (the list of calls stays the same list)."""
        self._answers.clear()
        del self.calls[:]

    def call(self, name, args):
        label = self.module + "." + name
        crossed = []
        try:
            for i, arg in enumerate(args):
                crossed.append(_crossed(arg, "argument " + str(i + 1) + " of " + label, TypeError))
        except TypeError:
            self.calls.append((name, args[0] if len(args) == 1 else list(args)))
            raise
        self.calls.append((name, crossed[0] if len(crossed) == 1 else crossed))
        if len(crossed) != 1 or not isinstance(crossed[0], dict):
            raise TypeError(label + " takes a map")
        prepared = self._answers.get(name)
        if prepared is None:
            raise RuntimeError(label + ": the test prepared no answer")
        value, failure = prepared
        if failure is not None:
            raise _exception_type(failure[0])(failure[1])
        if callable(value):
            value = value(_crossed(crossed[0], "argument 1 of " + label, TypeError))
        return _crossed(value, "the result of " + label, RuntimeError)
