#!/usr/bin/env python3
"""tools/check_lessons.py over the tests' tutorial of five plain steps on
the sample data set: one line per step and success; then the same tutorial
copied with a tag planted in its second step that no screen of the game
shows: that step's line names it and the tool fails. Last, the audit of a
tutorial whose step allows a whole window: its FLAG line is printed and
kept in the file asked for, and the end line counts it.

    check_lessons_test.py TOOL CLIENT CLASSIC_DIR LEARN_DIR AUDIT_LEARN_DIR
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile


def run_tool(tool, client, classic_dir, learn_dir, more=()):
    command = [sys.executable, tool, f"--vastrel={client}", f"--classic-dir={classic_dir}", f"--learn-dir={learn_dir}"]
    command += list(more)
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600, check=False)
    return run.returncode, run.stdout.decode("utf-8", "replace").splitlines()


def expect(condition, what, lines):
    if not condition:
        print(f"FAILED: {what}")
        for line in lines:
            print(f"  {line}")
        sys.exit(1)


def main(tool, client, classic_dir, learn_dir, audit_dir):
    code, lines = run_tool(tool, client, classic_dir, learn_dir)
    expect(code == 0, f"the test tutorial passes (exit code {code})", lines)
    expect(len(lines) == 5, "one line per step", lines)
    for step, line in enumerate(lines, 1):
        expect(line.startswith(f"lesson-check five-steps:{step} areas=") and line.endswith(" ok"),
               f"step {step} is ok", lines)

    with tempfile.TemporaryDirectory(prefix="check-lessons.") as folder:
        planted = pathlib.Path(folder) / "learn"
        shutil.copytree(learn_dir, planted)
        tutorial = planted / "tutorials" / "01-five-steps.toml"
        text = tutorial.read_text(encoding="utf-8")
        second = 'text = "The second step shows the map."\n'
        expect(second in text, "the second step is where it was", [])
        tutorial.write_text(text.replace(second, second + 'highlight = ["status:scenario"]\n'), encoding="utf-8")
        code, lines = run_tool(tool, client, classic_dir, planted)
        expect(code != 0, "a missing tag fails the tool", lines)
        expect(len(lines) == 5, "still one line per step", lines)
        expect(lines[1].startswith("lesson-check five-steps:2 areas=") and
               lines[1].endswith(" missing: status:scenario"), "the second step names the missing tag", lines)
        expect(all(line.endswith(" ok") for index, line in enumerate(lines) if index != 1),
               "the other steps stay ok", lines)

    with tempfile.TemporaryDirectory(prefix="check-lessons.") as folder:
        kept = pathlib.Path(folder) / "audit.txt"
        code, lines = run_tool(tool, client, classic_dir, audit_dir, ["--audit", f"--out={kept}"])
        expect(code == 0, f"the audited tutorial's check passes (exit code {code})", lines)
        flag = "lesson-audit whole-window:1 A allow window:designs FLAG: the step allows the whole window"
        expect(flag in lines, "the step that allows a whole window is flagged", lines)
        ends = [line for line in lines if line.startswith("lesson-audit whole-window:1 end flags=")]
        expect(len(ends) == 1 and not ends[0].startswith("lesson-audit whole-window:1 end flags=0 "),
               "the end line counts the flags", lines)
        expect(kept.is_file() and kept.read_text(encoding="utf-8").splitlines() == lines,
               "the file keeps the lines printed", lines)
    print("check_lessons.py: ok")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        print(__doc__)
        sys.exit(2)
    main(*sys.argv[1:])
