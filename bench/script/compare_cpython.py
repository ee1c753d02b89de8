#!/usr/bin/env python3.11
"""Runs the program benchmark and times python3.11 on the same programs.

    python3.11 bench/script/compare_cpython.py [BUILD_DIR]

Prints, per program, the interpreter's time (metered), CPython's best time
of five runs, and the interpreter's speed as a fraction of CPython's (1.0:
as fast; the goal for loops, calls and small-integer arithmetic is at least
0.5).
"""
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


# Times the program's run inside CPython, without the interpreter's start.
TIMER = """
import sys, time
path = sys.argv[1]
code = compile(open(path, encoding="utf-8").read(), path, "exec")
start = time.perf_counter()
exec(code, {"__name__": "__main__"})
sys.stderr.write(repr(time.perf_counter() - start))
"""


def cpython_seconds(program, runs=5):
    best = None
    for _ in range(runs):
        done = subprocess.run([sys.executable, "-E", "-s", "-c", TIMER, str(program)], check=True,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        elapsed = float(done.stderr.strip().splitlines()[-1])
        best = elapsed if best is None else min(best, elapsed)
    return best


def main(argv):
    build = pathlib.Path(argv[0]) if argv else ROOT / "build" / "dev"
    bench = build / "bench" / "script" / "vastrel_script_program_bench"
    if not bench.exists():
        sys.exit(f"compare_cpython: build {bench} first")
    done = subprocess.run([str(bench), "--benchmark_format=json", "--benchmark_min_time=0.5"], check=True,
                          capture_output=True, text=True)
    results = json.loads(done.stdout)["benchmarks"]
    print(f"{'program':<16}{'vastrel ms':>12}{'cpython ms':>12}{'ratio':>8}")
    for entry in results:
        name = entry["name"].split("/", 1)[1]
        ours = entry["real_time"] / 1000.0 if entry["time_unit"] == "ms" else entry["real_time"] / 1e9
        theirs = cpython_seconds(HERE / "programs" / f"{name}.py")
        print(f"{name:<16}{ours * 1000:>12.1f}{theirs * 1000:>12.1f}{theirs / ours:>8.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
