"""Sets the Windows build's client frame benchmarks beside the Linux build's.

    compare_client_bench.py LINUX.json WINDOWS.json

Prints, for each benchmark both runs hold, the median real time of each
and their ratio. The client's frames go through the graphics driver, Wine's
on Windows, so the ratio is reported with no goal to fail on.
"""

import json
import sys


def medians(path):
    with open(path, encoding="utf-8") as file:
        report = json.load(file)
    found = {}
    for run in report["benchmarks"]:
        name = run.get("run_name", run["name"])
        if run.get("aggregate_name") == "median" or (run.get("run_type") == "iteration" and name not in found):
            found[name] = (run["real_time"], run.get("time_unit", "ms"))
    return found


def main(argv):
    linux = medians(argv[1])
    windows = medians(argv[2])
    shared = sorted(set(linux) & set(windows))
    if not shared:
        print(f"compare_client_bench: no benchmark in both {argv[1]} and {argv[2]}")
        return 1
    for name in shared:
        (linux_time, unit), (windows_time, _) = linux[name], windows[name]
        ratio = windows_time / linux_time if linux_time > 0 else float("inf")
        print(f"compare_client_bench: {name}: {linux_time:.2f} {unit} on Linux, {windows_time:.2f} {unit} "
              f"on Windows under Wine: {ratio:.2f}x")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
