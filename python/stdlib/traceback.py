"""Formatting and printing of exceptions: format_exception, format_exception_only, format_exc,
print_exception, print_exc

A traceback is written as the interpreter writes it: the calls, most recent
last, with the file and line of each, then the exception's type and message.
There are no source lines, and chained exceptions are not shown.

(Vastrel script runtime)"""

import sys
from io import StringIO

_MISSING = object()


def _exception_of(name, exc, value):
    if value is _MISSING:
        if exc is None or isinstance(exc, BaseException):
            return exc
    elif value is None or isinstance(value, BaseException):
        return value
    raise TypeError(name + "() takes an exception or (type, value, traceback)")


def _lines(text):
    return text.splitlines(True)


def _limited(lines, limit):
    if limit is None or not lines or not lines[0].startswith("Traceback "):
        return lines
    frames = [line for line in lines[1:] if line.startswith("  ")]
    rest = lines[1 + len(frames):]
    if limit >= 0:
        frames = frames[:limit]
    else:
        frames = frames[len(frames) + limit:]
    return lines[:1] + frames + rest


def _text(exception):
    if exception is None:
        return "NoneType: None\n"
    out = StringIO()
    sys.print_exception(exception, out, chain=False)
    return out.getvalue()


def format_exception(exc, /, value=_MISSING, tb=_MISSING, limit=None, chain=True):
    exception = _exception_of("format_exception", exc, value)
    return _limited(_lines(_text(exception)), limit)


def format_exception_only(exc, /, value=_MISSING):
    exception = _exception_of("format_exception_only", exc, value)
    lines = _lines(_text(exception))
    if exception is None:
        return lines
    # The frames come first; the exception's own line follows them.
    i = 0
    if lines and lines[0].startswith("Traceback "):
        i = 1
        while i < len(lines) and lines[i].startswith("  "):
            i += 1
    return lines[i:]


def format_exc(limit=None, chain=True):
    return "".join(format_exception(sys.exc_info()[1], limit=limit, chain=chain))


def print_exception(exc, /, value=_MISSING, tb=_MISSING, limit=None, file=None, chain=True):
    text = "".join(format_exception(exc, value, tb, limit=limit, chain=chain))
    if file is None:
        file = sys.stdout
    file.write(text)


def print_exc(limit=None, file=None, chain=True):
    print_exception(sys.exc_info()[1], limit=limit, file=file, chain=chain)
