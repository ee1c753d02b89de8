#!/usr/bin/env python3
"""Checks that the project's libraries depend one way only.

Reads the library graph the build writes at configure time (see
cmake/VastrelLibraryGraph.cmake) and fails when:

- two libraries reach each other through their links: each such pair is
  named, with the way from one to the other and back;
- a file of a library includes a header of another library that the first
  does not reach through its links: an include the link graph does not show
  hides a dependency (a header-only one among them), and would let a cycle
  in unseen.

A header belongs to the library whose sources lie in its folder (or, for a
library of generated sources, whose CMakeLists.txt is there), or else to
that of the nearest folder above it; a source belongs to the library that
lists it, and a program's own sources are not judged. Only files under src/
are checked.
Exit status 0 when the graph is sound, 1 with the faults on standard output,
2 when the graph cannot be read.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Graph:
    def __init__(self):
        self.folders = {}  # library -> folder, relative to the source tree
        self.sources = defaultdict(list)  # library -> its source files
        self.links = defaultdict(set)  # library -> the libraries it links

    @classmethod
    def read(cls, path):
        graph = cls()
        with open(path, encoding="utf-8") as lines:
            for number, line in enumerate(lines, 1):
                words = line.split()
                if not words:
                    continue
                if len(words) != 3 or words[0] not in ("library", "source", "link"):
                    raise ValueError(f"{path}:{number}: not a line of the library graph: {line.strip()}")
                kind, library, value = words
                if kind == "library":
                    graph.folders[library] = value
                elif kind == "source":
                    graph.sources[library].append(value)
                elif value != library:
                    graph.links[library].add(value)
        for library in graph.links:
            graph.links[library] &= set(graph.folders)
        return graph

    def reach(self, start):
        """The libraries `start` reaches through its links, with the way to
        each: library -> the library before it on the way."""
        before = {}
        todo = [start]
        while todo:
            current = todo.pop()
            for following in sorted(self.links.get(current, ())):
                if following not in before:
                    before[following] = current
                    todo.append(following)
        return before


def way(before, start, end):
    steps = [end]
    while steps[-1] != start:
        steps.append(before[steps[-1]])
    return list(reversed(steps))


def cycle_faults(graph):
    """One line per pair of libraries that reach each other."""
    reached = {library: graph.reach(library) for library in sorted(graph.folders)}
    faults = []
    for first in sorted(graph.folders):
        for second in sorted(graph.folders):
            if first < second and second in reached[first] and first in reached[second]:
                there = " -> ".join(way(reached[first], first, second))
                back = " -> ".join(way(reached[second], second, first)[1:])
                faults.append(f"{first} and {second} reach each other: {there} -> {back}")
    return faults


def owners(graph):
    """Folder -> the library whose sources lie in it, or else the one library
    whose CMakeLists.txt is there (a library of generated sources owns the
    headers beside its CMakeLists.txt)."""
    owner = {}
    for library in sorted(graph.sources):
        for source in graph.sources[library]:
            owner.setdefault(os.path.dirname(source), library)
    declared = defaultdict(list)
    for library, folder in graph.folders.items():
        declared[folder].append(library)
    for folder, libraries in declared.items():
        if len(libraries) == 1:
            owner.setdefault(folder, libraries[0])
    return owner


def library_of(path, owner):
    folder = os.path.dirname(path)
    while folder:
        if folder in owner:
            return owner[folder]
        folder = os.path.dirname(folder)
    return None


def include_faults(graph, root, include_root="src"):
    """One line per include of another library's header that the including
    library does not reach."""
    owner = owners(graph)
    # A source no library lists is a program's (a main, a build tool): the
    # programs are the top and may use anything they link.
    listed = {source: library for library, sources in graph.sources.items() for source in sources}
    reached = {}
    faults = []
    base = os.path.join(root, include_root)
    for folder, _, files in sorted(os.walk(base)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            if name.endswith(".cpp"):
                if path not in listed:
                    continue
                library = listed[path]
            else:
                library = library_of(path, owner)
            if library is None:
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = os.path.join(include_root, match.group(1))
                    if not os.path.isfile(os.path.join(root, header)):
                        continue
                    other = library_of(header, owner)
                    if other is None or other == library:
                        continue
                    if library not in reached:
                        reached[library] = graph.reach(library)
                    if other not in reached[library]:
                        faults.append(f"{path}:{number} ({library}) includes {match.group(1)} of {other}, "
                                      f"which {library} does not link")
    return faults


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--graph", required=True, help="the library graph the build wrote")
    parser.add_argument("--root", required=True, help="the top of the source tree")
    options = parser.parse_args(arguments)
    try:
        graph = Graph.read(options.graph)
    except (OSError, ValueError) as error:
        print(f"check_library_graph: {error}")
        return 2
    if not graph.folders:
        print(f"check_library_graph: {options.graph} names no library")
        return 2
    faults = cycle_faults(graph) + include_faults(graph, options.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the dependencies of {len(graph.folders)} libraries")
        return 1
    print(f"{len(graph.folders)} libraries depend one way only")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
