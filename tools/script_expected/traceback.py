"""What CPython writes for the uncaught exception of a corpus program."""

import os
import pathlib
import subprocess
import sys

from script_expected.run import BY_HAND, PACKAGE_AREA, PYTHON_DIR

DESCRIPTION = ("str() of the uncaught exception of every tests/data/script/corpus/<area>/NAME.py that ends in one, "
               "and its traceback without source lines and markers, as tracebacks/<area>/NAME.message and "
               "NAME.traceback")

# Runs one program as __main__ in its own process and writes str(e) and the
# traceback (its driver frame left out) after a NUL byte on standard error.
DRIVER = r'''
import sys, traceback, types
path = sys.argv[1]
folder = sys.argv[2]
sys.path.insert(0, folder)
with open(path, encoding="utf-8") as f:
    code = compile(f.read(), path, "exec")
# The program runs in a module of its own that stands as __main__ in
# sys.modules, as when CPython runs the file: code that looks names up
# through its class's module (dataclasses' KW_ONLY and ClassVar written as
# text, typing.get_type_hints) then finds the program's names, not the
# driver's.
main = types.ModuleType("__main__")
main.__file__ = path
main.__builtins__ = __builtins__
sys.modules["__main__"] = main
# The driver's module frame and exec stand below the program; the limit
# grows by them, so the program meets it at the depth it would alone.
sys.setrecursionlimit(sys.getrecursionlimit() + 2)
try:
    exec(code, main.__dict__)
except BaseException as e:
    try:
        message = str(e)
    except BaseException:
        message = "(the message could not be written)"
    text = "".join(traceback.format_exception(type(e), e, e.__traceback__.tb_next))
    sys.stdout.flush()
    sys.stderr.write("\0" + message + "\0" + text)
    sys.exit(1)
'''


def strip_source(text, folder):
    """The traceback with the source lines and their markers taken out."""
    kept = [line for line in text.split("\n") if not line.startswith("    ")]
    return "\n".join(kept).replace(folder + "/", "")


def generate(out_dir):
    # Beside the corpus, in a folder of its own name, like the run mode's
    # files; the mode's own folder stays empty.
    corpus = pathlib.Path(out_dir).parent / "corpus"
    tracebacks = pathlib.Path(out_dir).parent / "tracebacks"
    for program in sorted(corpus.glob("*/*.py")):
        # The same programs as the run mode, run the same way.
        if program.name.startswith("_") or program.name in ("umath.py", "uheapq.py", "ucollections.py"):
            continue
        if program.read_text(encoding="utf-8").startswith(BY_HAND):
            continue
        folder = str(program.parent.resolve())
        if program.parent.name == PACKAGE_AREA:
            env = {k: v for k, v in os.environ.items() if not k.startswith("PYTHON")}
            env["PYTHONPATH"] = str(PYTHON_DIR)
            flags = ["-s", "-B"]
        else:
            env = None
            flags = ["-E", "-s", "-B"]
        done = subprocess.run([sys.executable, *flags, "-c", DRIVER, program.name, folder],
                              cwd=program.parent, capture_output=True, timeout=60, env=env)
        target = tracebacks / program.parent.name
        message_file = target / (program.stem + ".message")
        traceback_file = target / (program.stem + ".traceback")
        if done.returncode == 0:
            message_file.unlink(missing_ok=True)
            traceback_file.unlink(missing_ok=True)
            continue
        _, message, text = done.stderr.decode("utf-8").split("\0")
        target.mkdir(parents=True, exist_ok=True)
        message_file.write_text(message, encoding="utf-8")
        traceback_file.write_text(strip_source(text, folder), encoding="utf-8")
    try:
        pathlib.Path(out_dir).rmdir()
    except OSError:
        pass
