"""Compares two arena runs of the same games, one by each system's build.

    compare_runs.py LINUX_RUN WINDOWS_RUN LINUX_DATA WINDOWS_DATA LINUX_OUT WINDOWS_OUT

The saved games and the games' logs must be the same bytes. The results
(with each game's checksum) and the reports name the run's folders and
its times: those are put to one form (the folders as "<data>" and
"<out>", times as "<t>") before the text is compared. Prints what differs and exits 1 if anything
does.
"""

import hashlib
import pathlib
import re
import sys

# JSON keys of times ("seconds", "ms", "player_ms_per_turn"...), and times
# in the text reports ("in 0.5 s", "(0.2 s)").
TIMED = re.compile(r'("(?:seconds|ms|[a-z_]*_ms(?:_[a-z_]*)?)"\s*:\s*)[-0-9.eE+]+|\b\d+(?:\.\d+)? ?(?:s|ms)\b')
# Files written byte for byte the same: the saved games and the games' logs.
EXACT = re.compile(r"^games/.*\.(gam|log)$")


def path_forms(path):
    """The ways a folder can be spelled in a report: as given, with
    backslashes, and with the backslashes escaped for JSON."""
    forms = {path, path.replace("/", "\\"), path.replace("/", "\\\\")}
    return sorted(forms, key=len, reverse=True)


def normalised(data, folders):
    text = data.decode("utf-8", errors="replace")
    for name, path in folders:
        for form in path_forms(path):
            text = text.replace(form, name)
    # A path below a named folder ends in the same file name whatever its
    # separators were.
    text = re.sub(r"(<(?:data|out)>)[\\/]+([^\"\s,]*)", lambda m: m.group(1) + "/" + re.sub(r"[\\/]+", "/", m.group(2)), text)
    text = TIMED.sub(lambda m: (m.group(1) or "") + "<t>", text)
    return text.replace("\r\n", "\n")


def files(root):
    return sorted(p.relative_to(root).as_posix() for p in root.rglob("*") if p.is_file())


def main(argv):
    linux, windows = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    linux_folders = [("<data>", argv[3]), ("<out>", argv[5])]
    windows_folders = [("<data>", argv[4]), ("<out>", argv[6])]
    ours, theirs = files(linux), files(windows)
    failed = False
    if ours != theirs:
        print("cross_system: the arenas wrote different files:")
        print("  only on Linux:", sorted(set(ours) - set(theirs)))
        print("  only on Windows:", sorted(set(theirs) - set(ours)))
        failed = True
    same_bytes = 0
    for name in sorted(set(ours) & set(theirs)):
        a, b = (linux / name).read_bytes(), (windows / name).read_bytes()
        if a == b:
            same_bytes += 1
            continue
        if EXACT.match(name):
            print(f"cross_system: {name} differs ({hashlib.sha256(a).hexdigest()[:16]} on Linux, "
                  f"{hashlib.sha256(b).hexdigest()[:16]} on Windows)")
            failed = True
            continue
        na, nb = normalised(a, linux_folders), normalised(b, windows_folders)
        if na != nb:
            print(f"cross_system: the report {name} differs:")
            for la, lb in zip(na.splitlines(), nb.splitlines()):
                if la != lb:
                    print(f"  Linux:   {la[:200]}\n  Windows: {lb[:200]}")
                    break
            failed = True
    if not failed:
        print(f"cross_system: the arenas agree ({len(ours)} files, {same_bytes} byte for byte, "
              f"the rest once their paths and times are put to one form)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
