# The exception hierarchy and the attributes of exceptions.
names = ["SystemExit", "KeyboardInterrupt", "GeneratorExit", "StopIteration", "ArithmeticError", "OverflowError",
         "ZeroDivisionError", "FloatingPointError", "AssertionError", "AttributeError", "BufferError", "EOFError",
         "ImportError", "ModuleNotFoundError", "LookupError", "IndexError", "KeyError", "MemoryError", "NameError",
         "UnboundLocalError", "OSError", "FileNotFoundError", "PermissionError", "TimeoutError", "ConnectionError",
         "ReferenceError", "RuntimeError", "NotImplementedError", "RecursionError", "SyntaxError",
         "IndentationError", "TabError", "SystemError", "TypeError", "ValueError", "UnicodeError",
         "UnicodeDecodeError", "UnicodeEncodeError", "UnicodeTranslateError", "Warning", "UserWarning",
         "DeprecationWarning", "RuntimeWarning", "SyntaxWarning", "FutureWarning", "PendingDeprecationWarning",
         "ImportWarning", "UnicodeWarning", "BytesWarning", "ResourceWarning", "StopAsyncIteration"]
g = globals()["__builtins__"]
import builtins
for n in names:
    cls = getattr(builtins, n)
    chain = []
    c = cls
    while c is not object:
        chain.append(c.__name__)
        c = c.__base__
    print(" > ".join(chain))
print(EnvironmentError is OSError, IOError is OSError)
e = ValueError("bad", 3)
print(e.args, str(e), repr(e), e.__cause__, e.__context__, e.__traceback__)
print(str(KeyError("k")), repr(KeyError("k")), str(Exception()), repr(Exception()))
try:
    try:
        {}["x"]
    except KeyError as inner:
        raise ValueError("outer") from inner
except ValueError as outer:
    print(repr(outer.__cause__), repr(outer.__context__), outer.__suppress_context__)
try:
    try:
        1 / 0
    except ZeroDivisionError:
        raise RuntimeError("during")
except RuntimeError as r:
    print(repr(r.__context__), r.__cause__)
def deep():
    raise IndexError("deep")
try:
    deep()
except IndexError as e:
    tb = e.__traceback__
    print(type(tb).__name__, tb.tb_lineno, tb.tb_next.tb_lineno, tb.tb_next.tb_next)
    e2 = TypeError("copy").with_traceback(tb)
    print(e2.__traceback__.tb_lineno, e2.with_traceback(None).__traceback__)
try:
    raise SystemExit(2)
except SystemExit as e:
    print("SystemExit", e.code, e.args)
try:
    exit("bye")
except SystemExit as e:
    print("exit", repr(e.code))
try:
    raise SystemExit
except BaseException as e:
    print(type(e).__name__, e.code)
try:
    raise UserWarning("careful")
except Warning as w:
    print(type(w).__name__, w)
try:
    raise FileNotFoundError(2, "No such file")
except OSError as e:
    print(e.errno, e.strerror, e.args)
class MyError(LookupError):
    pass
try:
    raise MyError("mine")
except LookupError as e:
    print(type(e).__name__, e, isinstance(e, Exception))
e = Exception("a")
e.args = ("b", "c")
print(e)
try:
    import no_such_module_at_all
except ImportError as e:
    print(type(e).__name__, e)
