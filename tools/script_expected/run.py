"""What CPython prints when it runs the corpus programs."""

import os
import pathlib
import subprocess
import sys

# Programs of this area import the vastrel package, which the interpreter
# carries built in; CPython finds it with python/ on its path.
PACKAGE_AREA = "package"
PYTHON_DIR = pathlib.Path(__file__).resolve().parents[2] / "python"

# The first line of a program whose expected output is the runtime's own
# behaviour where it differs from CPython's.
BY_HAND = "# expected output written by hand"

DESCRIPTION = ("standard output of every tests/data/script/corpus/<area>/NAME.py, plus the last line of an "
               "uncaught exception, as NAME.expected")


def expected_text(program):
    """The program's output, and after an uncaught exception its last line."""
    if program.parent.name == PACKAGE_AREA:
        # -E would ignore PYTHONPATH: the environment is cleaned by hand instead.
        env = {k: v for k, v in os.environ.items() if not k.startswith("PYTHON")}
        env["PYTHONPATH"] = str(PYTHON_DIR)
        command = [sys.executable, "-s", "-B", program.name]
    else:
        env = None
        command = [sys.executable, "-E", "-s", "-B", program.name]
    done = subprocess.run(command, cwd=program.parent, capture_output=True, timeout=60, env=env)
    text = done.stdout.decode("utf-8")
    if done.returncode != 0:
        lines = done.stderr.decode("utf-8").rstrip("\n").split("\n")
        text += lines[-1] + "\n"
    return text


def generate(out_dir):
    # The corpus lies beside the other data sets rather than under the mode's
    # own folder, since later issues add areas to it.
    corpus = pathlib.Path(out_dir).parent / "corpus"
    for program in sorted(corpus.glob("*/*.py")):
        if program.name.startswith("_") or program.name in ("umath.py", "uheapq.py", "ucollections.py"):
            continue  # a module the programs import, or CPython's stand-in for a built-in one
        if program.read_text(encoding="utf-8").startswith(BY_HAND):
            continue  # the runtime differs from CPython here on purpose: its output was written by hand
        expected = program.with_suffix(".expected")
        expected.write_text(expected_text(program), encoding="utf-8")
