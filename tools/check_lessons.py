#!/usr/bin/env python3
"""Checks every step of every tutorial: the client is started once per step
at that step ("--tutorial=ID:N --lesson-check", or "--lesson-audit" with
--audit), opens the windows the step works in and prints whether everything
the step highlights, allows or shows is on screen. The lines it prints are
passed on; the tool fails when a run failed its check (exit code 1) or did
not check at all.

The tutorials are those of the built-in library (assets/learn/tutorials of
this repository), or of --learn-dir, which the client then reads alone.
Every run gets a user folder of its own, so the player's settings and kept
lessons are never touched.

    tools/check_lessons.py [--audit] [--out FILE] [--vastrel PATH]
                           [--learn-dir DIR] [--classic-dir DIR]
                           [--timeout SECONDS] [-- more client options]

--out also writes the lines to FILE, so a test run keeps them.
"""

import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import tomllib

REPOSITORY = pathlib.Path(__file__).resolve().parent.parent
BUILT_IN = REPOSITORY / "assets" / "learn"
DEFAULT_CLIENT = REPOSITORY / "build" / "dev" / "src" / "client" / "vastrel"


def lesson_id(file_name):
    """The id the client gives a lesson file: its name without the
    extension and without a leading "NN-" ordering number."""
    stem = pathlib.PurePath(file_name).stem
    match = re.match(r"([0-9]+)-(.+)", stem)
    return match.group(2) if match else stem


def tutorials(learn_dir):
    """(id, number of steps) of each tutorial file, in file name order. A
    file that does not read as TOML counts as a failure of its own."""
    found = []
    problems = []
    folder = pathlib.Path(learn_dir) / "tutorials"
    for path in sorted(folder.glob("*.toml")):
        try:
            with open(path, "rb") as file:
                steps = tomllib.load(file).get("step", [])
        except (OSError, tomllib.TOMLDecodeError) as error:
            problems.append(f"{path}: {error}")
            continue
        found.append((lesson_id(path.name), len(steps)))
    return found, problems


def check_step(client, tutorial, step, audit, extra, environment, timeout):
    """The lesson lines of one run, and whether its check passed."""
    command = [str(client), f"--tutorial={tutorial}:{step}", "--lesson-audit" if audit else "--lesson-check"]
    command += extra
    try:
        run = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=environment, timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return [f"lesson-check {tutorial}:{step} did not end within {timeout} seconds"], False
    except OSError as error:
        return [f"lesson-check {tutorial}:{step} could not start {client}: {error}"], False
    output = run.stdout.decode("utf-8", "replace").splitlines()
    lines = [line for line in output if line.startswith(("lesson-check ", "lesson-audit "))]
    checked = any(line.startswith("lesson-check ") for line in lines)
    if run.returncode == 0 and checked:
        return lines, True
    if run.returncode == 1 and checked:
        return lines, False
    # No check line: the client did not get as far as the step.
    errors = run.stderr.decode("utf-8", "replace").strip().splitlines()
    reason = errors[-1] if errors else "no output"
    lines.append(f"lesson-check {tutorial}:{step} not checked (exit code {run.returncode}): {reason}")
    return lines, False


def main(argv):
    parser = argparse.ArgumentParser(description="Check every step of every tutorial in the client.")
    parser.add_argument("--audit", action="store_true", help="also print the lesson audit of each step")
    parser.add_argument("--out", help="also write the lines to this file")
    parser.add_argument("--vastrel", default=str(DEFAULT_CLIENT), help="the client program (default: %(default)s)")
    parser.add_argument("--learn-dir", help="check the tutorials of this folder instead of the built-in ones")
    parser.add_argument("--classic-dir", help="the installed game's folder the client plays with")
    parser.add_argument("--timeout", type=float, default=120, help="seconds one run may take (default: 120)")
    parser.add_argument("extra", nargs="*", help="further client options, after --")
    options = parser.parse_args(argv)

    learn_dir = pathlib.Path(options.learn_dir) if options.learn_dir else BUILT_IN
    extra = []
    if options.learn_dir:
        extra.append(f"--learn-dir={options.learn_dir}")
    if options.classic_dir:
        extra.append(f"--classic-dir={options.classic_dir}")
    extra += options.extra

    found, problems = tutorials(learn_dir)
    for problem in problems:
        print(problem, flush=True)
    if not found:
        print(f"no tutorials in {learn_dir / 'tutorials'}", flush=True)
        return 1
    failed = bool(problems)
    kept = []
    with tempfile.TemporaryDirectory(prefix="vastrel-lessons.") as user_folder:
        # Mesa keeps allocations to the end of the process that a leak check
        # cannot tell from the client's own, so a sanitized client run is not
        # leak-checked here (the client's own leaks are, by its tests).
        asan = os.environ.get("ASAN_OPTIONS", "")
        environment = dict(os.environ, VASTREL_USER_DIR=user_folder,
                           ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
        for tutorial, steps in found:
            for step in range(1, steps + 1):
                lines, passed = check_step(options.vastrel, tutorial, step, options.audit, extra, environment,
                                           options.timeout)
                for line in lines:
                    print(line, flush=True)
                kept += lines
                failed = failed or not passed
    if options.out:
        try:
            pathlib.Path(options.out).write_text("".join(line + "\n" for line in kept), encoding="utf-8")
        except OSError as error:
            print(f"could not write {options.out}: {error}", flush=True)
            return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
