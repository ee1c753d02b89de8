"""What CPython prints when it runs the corpus programs."""

import pathlib
import subprocess
import sys

DESCRIPTION = ("standard output of every tests/data/script/corpus/<area>/NAME.py, plus the last line of an "
               "uncaught exception, as NAME.expected")


def expected_text(program):
    """The program's output, and after an uncaught exception its last line."""
    done = subprocess.run([sys.executable, "-E", "-s", "-B", program.name], cwd=program.parent, capture_output=True,
                          timeout=60)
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
        expected = program.with_suffix(".expected")
        expected.write_text(expected_text(program), encoding="utf-8")
