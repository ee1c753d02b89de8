# The traceback module on caught exceptions, as on CPython (no frames are shown here: their file
# names depend on how the program is run).
import io
import sys
import traceback


def inner(n):
    if n == 0:
        raise ValueError("deep " + str(n))
    return inner(n - 1)


def outer():
    return inner(2)


try:
    outer()
except ValueError as e:
    lines = traceback.format_exception(e)
    print(len(lines), lines[0], lines[-1], end="")
    print(all(line.endswith("\n") for line in lines))
    print(traceback.format_exception_only(e))
    print(traceback.format_exception(type(e), e, e.__traceback__)[-1], end="")
    text = traceback.format_exc()
    print(text.endswith("ValueError: deep 0\n"), text.count("line"), text.startswith("Traceback (most recent call last):\n"))
    out = io.StringIO()
    traceback.print_exc(file=out)
    print(out.getvalue() == text)
    out = io.StringIO()
    traceback.print_exception(e, file=out)
    print(out.getvalue() == text)
    print(len(traceback.format_exception(e, limit=1)))

print(repr(traceback.format_exc()))
print(traceback.format_exception(None))
print(traceback.format_exception(None, None, None))
print(traceback.format_exception_only(KeyError("k")))
print(traceback.format_exception_only(RuntimeError()))


class Custom(Exception):
    pass


try:
    raise Custom("mine")
except Custom:
    print(traceback.format_exc().splitlines()[-1])
traceback.print_exception(TypeError("plain"), file=sys.stdout)
try:
    traceback.format_exception(3)
except TypeError:
    print("TypeError")
