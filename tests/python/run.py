"""Runs one file of the package's tests on CPython.

    python3 -I tests/python/run.py [--no-natives] FILE

Every `test_` function of FILE is called in the order the file defines
them, and each gives one line: "PASS name", "SKIP name: reason" for a test
that raised `vastrel.testing.Skip` or pytest's skip, or "FAIL name: text"
with the exception's type and message (its traceback goes to standard
error). The exit status is 1 when any test failed or the file did not
import, 2 on bad usage. The package (python/) and the stand-ins of the engine's native
modules (tests/python/natives/, left out with --no-natives) come first on
the module path, then FILE's own folder; `_fixtures.load` reads the JSON
files under tests/data/.
"""

import importlib
import json
import pathlib
import sys
import traceback
import types

sys.dont_write_bytecode = True

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
DATA = ROOT / "tests" / "data"


def _refuse_number(text):
    raise ValueError("the number " + text + " is not a whole number")


def _whole(text):
    number = int(text)
    if number < -(1 << 63) or number >= 1 << 63:
        raise ValueError("the number " + text + " does not fit in 64 bits")
    return number


def _one_each(pairs):
    made = {}
    for key, value in pairs:
        if key in made:
            raise ValueError("the key " + json.dumps(key) + " comes twice")
        made[key] = value
    return made


def load(path):
    """The parsed JSON of the file at `path` under tests/data/, as the engine's reader gives it."""
    if not isinstance(path, str):
        raise TypeError("_fixtures.load takes the path of a file under tests/data")
    if path == "" or path.startswith("/") or "\\" in path or "\0" in path or ".." in path.split("/"):
        raise ValueError("_fixtures.load: '" + path + "' is not a path under tests/data")
    try:
        text = (DATA / path).read_bytes().decode("utf-8")
    except (OSError, UnicodeDecodeError):
        raise RuntimeError("_fixtures.load: cannot read tests/data/" + path) from None
    try:
        return json.loads(text, parse_int=_whole, parse_float=_refuse_number, parse_constant=_refuse_number,
                          object_pairs_hook=_one_each)
    except ValueError as e:
        raise ValueError("_fixtures.load: tests/data/" + path + ": " + str(e)) from None


def _text(e):
    try:
        message = str(e)
    except Exception:
        message = "(the message could not be written)"
    name = type(e).__name__
    return name + ": " + message if message else name


def _skipped(e):
    # The reason of a skip, or None. Either kind of skip can only have been
    # raised once its module was imported, so neither is imported here.
    testing = sys.modules.get("vastrel.testing")
    if testing is not None and isinstance(e, testing.Skip):
        return str(e)
    pytest = sys.modules.get("pytest")
    if pytest is not None and isinstance(e, pytest.skip.Exception):
        return str(e)
    return None


def _tests(module):
    return [(name, value) for name, value in vars(module).items()
            if name.startswith("test_") and isinstance(value, types.FunctionType)
            and value.__module__ == module.__name__]


def main(argv):
    natives = True
    if argv[:1] == ["--no-natives"]:
        natives = False
        argv = argv[1:]
    if len(argv) != 1 or not argv[0].endswith(".py"):
        print("usage: run.py [--no-natives] FILE.py", file=sys.stderr)
        return 2
    file = pathlib.Path(argv[0]).resolve()
    name = file.stem
    folders = [ROOT / "python"] + ([HERE / "natives"] if natives else []) + [file.parent]
    sys.path[:0] = [str(folder) for folder in folders]
    fixtures = types.ModuleType("_fixtures")
    fixtures.load = load
    sys.modules["_fixtures"] = fixtures

    try:
        module = importlib.import_module(name)
    except BaseException as e:
        traceback.print_exc()
        print("FAIL " + name + ": " + _text(e))
        return 1
    tests = _tests(module)
    if not tests:
        print("FAIL " + name + ": no test_ functions")
        return 1
    failed = False
    for test, function in tests:
        try:
            function()
        except BaseException as e:
            reason = _skipped(e)
            if reason is not None:
                print("SKIP " + test + ": " + reason, flush=True)
                continue
            traceback.print_exc()
            print("FAIL " + test + ": " + _text(e), flush=True)
            failed = True
        else:
            print("PASS " + test, flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
