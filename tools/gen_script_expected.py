#!/usr/bin/env python3.11
"""Writes the expected files that the interpreter's tests compare against.

CPython 3.11 is the reference for ordinary Python semantics. This tool runs it
once, per mode, and freezes what it answers under tests/data/script/<mode>/;
the tests then need no Python. Each mode is a module in tools/script_expected/
with a `generate(out_dir)` function and a one-line `DESCRIPTION`.

    python3.11 tools/gen_script_expected.py MODE [MODE...]
    python3.11 tools/gen_script_expected.py --list
"""
import importlib
import pathlib
import pkgutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
sys.path.insert(0, str(HERE))


def modes():
    import script_expected
    return sorted(m.name for m in pkgutil.iter_modules(script_expected.__path__))


def main(argv):
    if sys.version_info[:2] != (3, 11):
        sys.exit("gen_script_expected: needs CPython 3.11 (the reference), not {}.{}".format(*sys.version_info[:2]))
    if not argv or argv == ["--list"]:
        for name in modes():
            module = importlib.import_module("script_expected." + name)
            print(f"{name}: {module.DESCRIPTION}")
        return 0 if argv else 2
    known = modes()
    for name in argv:
        if name not in known:
            sys.exit(f"gen_script_expected: unknown mode '{name}' (known: {', '.join(known)})")
    for name in argv:
        module = importlib.import_module("script_expected." + name)
        out = ROOT / "tests" / "data" / "script" / name
        out.mkdir(parents=True, exist_ok=True)
        module.generate(out)
        print(f"gen_script_expected: wrote {out.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
