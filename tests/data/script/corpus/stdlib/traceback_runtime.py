# expected output written by hand: the runtime differs from CPython here on purpose.
# No source lines, and chained exceptions are not shown.
import io
import sys
import traceback


def shown(text):
    # The frames without the file name, which depends on how the program was run.
    for line in text.splitlines():
        print(line.split(", ", 1)[1] if line.startswith("  File ") else line)


def fail():
    raise KeyError("inner")


try:
    try:
        fail()
    except KeyError as e:
        raise ValueError("outer") from e
except ValueError as e:
    shown(traceback.format_exc())
    print(traceback.format_exception(e)[-1], end="")

try:
    try:
        fail()
    except KeyError:
        raise RuntimeError("during")
except RuntimeError:
    shown("".join(traceback.format_exception(*sys.exc_info())))
    traceback.print_exc(file=io.StringIO())
print(traceback.format_exc(), end="")
try:
    traceback.format_exception(ValueError)
except TypeError as e:
    print("TypeError", e)
