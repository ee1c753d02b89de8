# io.StringIO, io.BytesIO and the parts of sys scripts use.
import io
import sys
s = io.StringIO()
print(s.write("hello "), s.write("world\n"), s.tell())
print("line two", file=s)
print(repr(s.getvalue()))
s.seek(0)
print(repr(s.readline()), repr(s.read(3)), repr(s.read()), repr(s.read()))
s.seek(0)
print([line for line in s])
s = io.StringIO("a\nb\nc")
print(s.readlines(), s.tell())
s.seek(2)
s.write("X")
print(repr(s.getvalue()))
s.truncate(3)
print(repr(s.getvalue()))
s.close()
print(s.closed)
try:
    s.write("more")
except ValueError as e:
    print("ValueError:", e)
try:
    io.StringIO().write(b"x")
except TypeError as e:
    print("TypeError:", e)
b = io.BytesIO(b"abc")
print(b.read(1), b.read(), b.write(b"de"), b.getvalue())
b.seek(1)
print(b.read(2), b.tell(), b.seek(0, 2))
with io.StringIO("ctx") as f:
    print(f.read())
print(f.closed)
print(sys.version_info[0], sys.version_info[:2] >= (3, 8), isinstance(sys.maxsize, int), sys.maxsize == 2 ** 63 - 1)
print(sys.byteorder, sys.path == [] or isinstance(sys.path, list), "sys" in sys.modules)
sys.stdout.write("written\n")
sys.setrecursionlimit(500)
print(isinstance(sys.getrecursionlimit(), int))
try:
    sys.exit(4)
except SystemExit as e:
    print("exit code", e.code)
try:
    raise KeyError("k")
except KeyError as e:
    out = io.StringIO()
    sys.print_exception(e, out) if hasattr(sys, "print_exception") else print("KeyError: 'k'", file=out)
    print(out.getvalue().splitlines()[-1])
