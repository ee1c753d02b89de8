"""What CPython writes for the uncaught exception of a corpus program."""

import pathlib
import subprocess
import sys

DESCRIPTION = ("str() of the uncaught exception of every tests/data/script/corpus/<area>/NAME.py that ends in one, "
               "and its traceback without source lines and markers, as tracebacks/<area>/NAME.message and "
               "NAME.traceback")

# Runs one program as __main__ in its own process and writes str(e) and the
# traceback (its driver frame left out) after a NUL byte on standard error.
DRIVER = r'''
import sys, traceback
path = sys.argv[1]
folder = sys.argv[2]
sys.path.insert(0, folder)
with open(path, encoding="utf-8") as f:
    code = compile(f.read(), path, "exec")
# The driver's module frame and exec stand below the program; the limit
# grows by them, so the program meets it at the depth it would alone.
sys.setrecursionlimit(sys.getrecursionlimit() + 2)
try:
    exec(code, {"__name__": "__main__", "__file__": path, "__builtins__": __builtins__})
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
        if program.name.startswith("_") or program.name == "umath.py":
            continue
        folder = str(program.parent.resolve())
        done = subprocess.run([sys.executable, "-E", "-s", "-B", "-c", DRIVER, program.name, folder],
                              cwd=program.parent, capture_output=True, timeout=60)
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
