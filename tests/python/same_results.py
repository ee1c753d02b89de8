"""Runs one test file in the three places a mod's tests run and checks that
every test has the same outcome in each, a skip the same reason:

    python3 -I tests/python/same_results.py PYRUN FILE

the package's own runner on CPython (tests/python/run.py, no stand-ins of
the native modules), the embedded interpreter (PYRUN --tests FILE) and
`python3 -m pytest`. Prints each test's outcome; exit 1 when a runner
could not run the file or the outcomes differ, 2 on bad usage.
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


def _lines(output):
    # [(name, outcome, reason)] of the runners' "PASS name", "SKIP name:
    # reason" and "FAIL name: text" lines; a failure's text is left out,
    # since the runtimes word their tracebacks differently.
    found = []
    for line in output.splitlines():
        outcome, _, rest = line.partition(" ")
        if outcome not in ("PASS", "SKIP", "FAIL"):
            continue
        name, _, reason = rest.partition(": ")
        found.append((name, outcome, reason if outcome == "SKIP" else ""))
    return found


def _pytest(file):
    environment = dict(os.environ, PYTHONPATH=str(ROOT / "python"), PYTHONDONTWRITEBYTECODE="1")
    with tempfile.TemporaryDirectory() as folder:
        report = pathlib.Path(folder) / "report.xml"
        ran = subprocess.run([sys.executable, "-s", "-m", "pytest", "-p", "no:cacheprovider", "-q",
                              "--junitxml=" + str(report), str(file)], env=environment, cwd=folder,
                             capture_output=True, text=True)
        if not report.exists():
            return None, ran.stdout + ran.stderr
        found = []
        for case in ElementTree.parse(report).getroot().iter("testcase"):
            skipped = case.find("skipped")
            if skipped is not None:
                found.append((case.get("name"), "SKIP", skipped.get("message", "")))
            elif case.find("failure") is not None or case.find("error") is not None:
                found.append((case.get("name"), "FAIL", ""))
            else:
                found.append((case.get("name"), "PASS", ""))
        return found, ran.stdout + ran.stderr


def _runner(command):
    ran = subprocess.run(command, capture_output=True, text=True)
    return _lines(ran.stdout), ran.stdout + ran.stderr


def main(argv):
    if len(argv) != 2 or not argv[1].endswith(".py"):
        print("usage: same_results.py PYRUN FILE.py", file=sys.stderr)
        return 2
    pyrun, file = argv[0], pathlib.Path(argv[1]).resolve()
    runs = [
        ("run.py", _runner([sys.executable, "-I", str(HERE / "run.py"), "--no-natives", str(file)])),
        ("embedded", _runner([pyrun, "--tests", str(file)])),
        ("pytest", _pytest(file)),
    ]
    failed = False
    for place, (found, output) in runs:
        if not found:
            print(place + " reported no tests:\n" + output)
            failed = True
    if failed:
        return 1
    first = runs[0][1][0]
    for name, outcome, reason in first:
        print(outcome + " " + name + (": " + reason if reason else ""))
    for place, (found, output) in runs[1:]:
        if found != first:
            print("the outcomes under " + place + " differ from run.py's:")
            for line in found:
                print("  " + " ".join(part for part in line if part))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
