"""Regular expressions: the interpreter's matcher with compile, match, search, fullmatch, sub, subn,
split, findall, finditer, escape and purge

The matcher is a small backtracking one: ., [], [^], *, +, ?, *?, +?, |,
( ), (?: ), ^, $ and the classes \\d, \\w, \\s (ASCII only) with their
capitals. Counted repetition is not offered (a{2} matches the text "a{2}"),
nor are named groups, lookarounds or flags: any flags raise ValueError.
fullmatch accepts a match that ends at the end of the text, so with
alternatives it may miss a longer full match that CPython finds.

(Vastrel script runtime)"""

import ure as _ure

DEBUG = 0
# The flags exist so that code naming them gets the clear refusal below.
A = ASCII = 256
I = IGNORECASE = 2
L = LOCALE = 4
M = MULTILINE = 8
S = DOTALL = 16
U = UNICODE = 32
X = VERBOSE = 64

error = ValueError

_FLAGS_MESSAGE = "regular expression flags are not supported"
_MAXSIZE = (1 << 63) - 1

Match = type(_ure.match("", ""))


def _native(pattern, flags):
    if flags:
        raise ValueError(_FLAGS_MESSAGE)
    if isinstance(pattern, Pattern):
        return pattern._pattern
    return _ure.compile(pattern)


class Pattern:
    """A compiled regular expression."""

    __slots__ = ("_pattern",)

    def __init__(self, native):
        self._pattern = native

    @property
    def pattern(self):
        return self._pattern.pattern

    @property
    def groups(self):
        return self._pattern.groups

    @property
    def flags(self):
        return 0

    @property
    def groupindex(self):
        return {}

    def match(self, string, pos=0, endpos=_MAXSIZE):
        return self._pattern.match(string, pos, endpos)

    def search(self, string, pos=0, endpos=_MAXSIZE):
        return self._pattern.search(string, pos, endpos)

    def fullmatch(self, string, pos=0, endpos=_MAXSIZE):
        m = self._pattern.match(string, pos, endpos)
        if m is not None and m.end() == min(max(endpos, 0), len(string)):
            return m
        return None

    def sub(self, repl, string, count=0):
        return self._pattern.sub(repl, string, count)

    def subn(self, repl, string, count=0):
        n = 0
        for _ in self.finditer(string):
            n += 1
            if n == count:
                break
        return self._pattern.sub(repl, string, count), n

    def split(self, string, maxsplit=0):
        return self._pattern.split(string, maxsplit)

    def finditer(self, string, pos=0, endpos=_MAXSIZE):
        search = self._pattern.search
        end = min(max(endpos, 0), len(string))
        if pos < 0:
            pos = 0
        while pos <= end:
            m = search(string, pos, endpos)
            if m is None:
                return
            yield m
            start, pos = m.span()
            if pos == start:
                pos += 1

    def findall(self, string, pos=0, endpos=_MAXSIZE):
        groups = self._pattern.groups
        empty = string[:0]
        if groups == 0:
            return [m.group(0) for m in self.finditer(string, pos, endpos)]
        if groups == 1:
            return [m.groups(empty)[0] for m in self.finditer(string, pos, endpos)]
        return [m.groups(empty) for m in self.finditer(string, pos, endpos)]

    def __repr__(self):
        return "re.compile(" + repr(self._pattern.pattern) + ")"

    def __eq__(self, other):
        if not isinstance(other, Pattern):
            return NotImplemented
        return self._pattern.pattern == other._pattern.pattern

    def __hash__(self):
        return hash(self._pattern.pattern)


def compile(pattern, flags=0):
    if flags:
        raise ValueError(_FLAGS_MESSAGE)
    if isinstance(pattern, Pattern):
        return pattern
    return Pattern(_ure.compile(pattern))


def match(pattern, string, flags=0):
    return _native(pattern, flags).match(string)


def search(pattern, string, flags=0):
    return _native(pattern, flags).search(string)


def fullmatch(pattern, string, flags=0):
    if flags:
        raise ValueError(_FLAGS_MESSAGE)
    return compile(pattern).fullmatch(string)


def sub(pattern, repl, string, count=0, flags=0):
    return _native(pattern, flags).sub(repl, string, count)


def subn(pattern, repl, string, count=0, flags=0):
    if flags:
        raise ValueError(_FLAGS_MESSAGE)
    return compile(pattern).subn(repl, string, count)


def split(pattern, string, maxsplit=0, flags=0):
    return _native(pattern, flags).split(string, maxsplit)


def findall(pattern, string, flags=0):
    if flags:
        raise ValueError(_FLAGS_MESSAGE)
    return compile(pattern).findall(string)


def finditer(pattern, string, flags=0):
    if flags:
        raise ValueError(_FLAGS_MESSAGE)
    return compile(pattern).finditer(string)


_SPECIAL = "\\.^$*+?{}[]|()"


def escape(pattern):
    if isinstance(pattern, (bytes, bytearray)):
        return escape(bytes(pattern).decode("latin-1")).encode("latin-1")
    return "".join("\\" + c if c in _SPECIAL else c for c in pattern)


def purge():
    pass
