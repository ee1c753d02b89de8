"""Sets the Windows build's wholeTurn/300 beside the Linux build's.

    compare_bench.py LINUX.json WINDOWS.json

Both runs must report the same digest of the timed turn (the same game was
played); the ratio of the median times is printed against its goal of
1.3. Exits 1 only when the digests differ or a run has no figure: a ratio
over the goal is reported, since a loaded machine slows either run.
"""

import json
import sys

GOAL = 1.3


def figures(path):
    with open(path, encoding="utf-8") as file:
        report = json.load(file)
    runs = [b for b in report["benchmarks"] if b.get("run_name", b["name"]).startswith("wholeTurn/300")]
    median = [b for b in runs if b.get("aggregate_name") == "median"]
    plain = [b for b in runs if b.get("run_type") == "iteration"]
    if not plain:
        raise SystemExit(f"compare_bench: {path} has no run of wholeTurn/300")
    chosen = median[0] if median else plain[0]
    digests = {k: v for k, v in plain[0].items() if "digest" in k or k in ("colonies", "designs", "vehicles")}
    return chosen["real_time"], chosen.get("time_unit", "ms"), digests


def main(argv):
    linux_time, unit, linux_digests = figures(argv[1])
    windows_time, windows_unit, windows_digests = figures(argv[2])
    if unit != windows_unit:
        print(f"compare_bench: the runs are in {unit} and {windows_unit}")
        return 1
    failed = False
    if linux_digests != windows_digests:
        print(f"compare_bench: the digests differ: Linux {linux_digests}, Windows {windows_digests}")
        failed = True
    ratio = windows_time / linux_time if linux_time > 0 else float("inf")
    verdict = "within" if ratio <= GOAL else "OVER"
    print(f"compare_bench: wholeTurn/300 takes {linux_time:.1f} {unit} on Linux, {windows_time:.1f} {unit} "
          f"on Windows under Wine: {ratio:.2f}x, {verdict} the goal of {GOAL}x")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
