#!/usr/bin/env python3.11
"""Runs the program benchmark and times python3.11 on the same programs.

    python3.11 bench/script/compare_cpython.py [BUILD_DIR]

Prints, per program, the interpreter's best time of three repetitions
(metered, through Interpreter::run), CPython's best time of five runs, and
the interpreter's speed as a fraction of CPython's (1.0: as fast), then the
geometric mean of the fractions. The goal: every program at least half of
CPython's speed, and a geometric mean of at least 1.0. Then the times of
the longest single instructions on a 64 MiB heap, with what each call paid.
"""
import json
import math
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


# Times the program's run inside CPython, without the interpreter's start.
TIMER = """
import os, sys, time, types
path = sys.argv[1]
# Imports find the program's folder first, as the benchmark's finder does
# (the package is linked there), and leave no compiled files behind.
sys.path.insert(0, os.path.dirname(os.path.abspath(path)))
sys.dont_write_bytecode = True
code = compile(open(path, encoding="utf-8").read(), path, "exec")
# The program's own module stands as __main__, as when CPython runs the
# file, so that names looked up through a class's module are its own.
main = types.ModuleType("__main__")
main.__builtins__ = __builtins__
sys.modules["__main__"] = main
start = time.perf_counter()
exec(code, main.__dict__)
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
    # Best of several on both sides: the machine's other load only ever
    # makes a run slower.
    done = subprocess.run([str(bench), "--benchmark_format=json", "--benchmark_min_time=0.5",
                           "--benchmark_repetitions=3"], check=True, capture_output=True, text=True)
    results = best_runs(json.loads(done.stdout)["benchmarks"])
    print(f"{'program':<26}{'vastrel ms':>12}{'cpython ms':>12}{'ratio':>8}")
    ratios = []
    for entry in results:
        if not entry["name"].startswith("program/"):
            continue
        name = entry["name"].split("/", 1)[1]
        if "error_message" in entry:
            print(f"{name:<26}  failed: {entry['error_message']}")
            continue
        ours = seconds(entry)
        theirs = cpython_seconds(HERE / "programs" / f"{name}.py")
        ratio = theirs / ours
        ratios.append((ratio, name))
        flag = "  below half" if ratio < 0.5 else ""
        print(f"{name:<26}{ours * 1000:>12.1f}{theirs * 1000:>12.1f}{ratio:>8.2f}{flag}")
    if ratios:
        mean = math.exp(sum(math.log(r) for r, _ in ratios) / len(ratios))
        print(f"geometric mean of {len(ratios)} ratios: {mean:.2f} (goal: 1.0)")
        slowest = ", ".join(f"{n} {r:.2f}" for r, n in sorted(ratios)[:3])
        print(f"slowest: {slowest}")
    print()
    print(f"{'longest instruction':<40}{'ms':>10}{'call cost':>11}{'heap MiB':>10}")
    for entry in results:
        if not entry["name"].startswith("BM_Longest"):
            continue
        name = entry["name"][len("BM_Longest"):]
        if "error_message" in entry:
            print(f"{name:<40}  failed: {entry['error_message']}")
            continue
        print(f"{name:<40}{seconds(entry) * 1000:>10.1f}{entry.get('call_cost', 0):>11.0f}"
              f"{entry.get('heap_MiB', 0):>10.1f}")
    return 0


def best_runs(entries):
    """One entry per benchmark, in order: its fastest repetition."""
    best = {}
    for entry in entries:
        if entry.get("run_type", "iteration") != "iteration":
            continue
        name = entry.get("run_name", entry["name"])
        entry = dict(entry, name=name)
        if name not in best or ("error_message" not in entry and
                                ("error_message" in best[name] or seconds(entry) < seconds(best[name]))):
            best[name] = entry
    return list(best.values())


def seconds(entry):
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[entry["time_unit"]]
    return entry["real_time"] * scale


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
