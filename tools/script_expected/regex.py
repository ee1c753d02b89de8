"""What CPython's re answers for the regular-expression tables (standing in for ure)."""

import pathlib
import random
import subprocess
import sys

DESCRIPTION = ("tests/data/script/regex/: writes random_table.py (seeded random patterns and texts) and, for every "
               "table*.py and random_table.py, NAME.expected with what CPython's re prints for it")

SEED = 10501
CASES = 300


def random_pattern(rng, depth=0):
    alternatives = [random_sequence(rng, depth) for _ in range(rng.choice([1, 1, 1, 2, 3]))]
    return "|".join(alternatives)


def random_sequence(rng, depth):
    parts = []
    if rng.random() < 0.1:
        parts.append("^")
    for _ in range(rng.randrange(1, 4)):
        atom = random_atom(rng, depth)
        # an assertion cannot be repeated
        parts.append(atom if atom == "\\b" else atom + rng.choice(["", "", "", "*", "+", "?", "*?", "+?", "??"]))
    if rng.random() < 0.1:
        parts.append("$")
    return "".join(parts)


def random_atom(rng, depth):
    roll = rng.random()
    if roll < 0.15 and depth < 3:
        return "(" + random_pattern(rng, depth + 1) + ")"
    if roll < 0.22 and depth < 3:
        return "(?:" + random_pattern(rng, depth + 1) + ")"
    if roll < 0.5:
        return rng.choice("aab")
    if roll < 0.6:
        return "."
    if roll < 0.8:
        return rng.choice(["[ab]", "[^a]", "[a-c]", "[^\\n]", "[\\d-]", "[^ab1]"])
    return rng.choice(["\\d", "\\w", "\\s", "\\D", "\\W", "\\S", "\\b", "\\-"])


def random_text(rng):
    return "".join(rng.choice("aaabbc1 -\n") for _ in range(rng.randrange(0, 9)))


def write_random_table(folder):
    rng = random.Random(SEED)
    lines = ["# Random patterns over random texts (written by tools/gen_script_expected.py regex).",
             "from _show import show", "", "CASES = ["]
    for _ in range(CASES):
        lines.append(f"    ({random_pattern(rng)!r}, {random_text(rng)!r}),")
    lines += ["]", "", "for pattern, text in CASES:", "    show(pattern, text)", ""]
    (folder / "random_table.py").write_text("\n".join(lines), encoding="utf-8")


def generate(out_dir):
    folder = pathlib.Path(out_dir)
    write_random_table(folder)
    for program in sorted(folder.glob("*table*.py")):
        done = subprocess.run([sys.executable, "-E", "-s", "-B", program.name], cwd=folder, capture_output=True,
                              timeout=120, check=True)
        program.with_suffix(".expected").write_text(done.stdout.decode("utf-8"), encoding="utf-8")
