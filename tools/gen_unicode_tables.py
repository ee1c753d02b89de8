#!/usr/bin/env python3.11
"""Writes src/script/py/unicode_tables.cpp from CPython 3.11's unicodedata.

The interpreter's str needs Unicode facts (which code points repr shows as
they are) that must not depend on the computer's C library, so they are
frozen here once, as C++ data, and committed.

    python3.11 tools/gen_unicode_tables.py
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def ranges(predicate):
    out = []
    start = None
    for cp in range(0x110000):
        if predicate(cp):
            if start is None:
                start = cp
        elif start is not None:
            out.append((start, cp - 1))
            start = None
    if start is not None:
        out.append((start, 0x10FFFF))
    return out


def main():
    if sys.version_info[:2] != (3, 11):
        sys.exit("gen_unicode_tables: needs CPython 3.11")
    non_printable = ranges(lambda cp: not chr(cp).isprintable())
    lines = [
        "// Written by tools/gen_unicode_tables.py from CPython 3.11's Unicode data; do not edit.",
        '#include "script/py/unicode_tables.h"',
        "",
        "#include <algorithm>",
        "#include <array>",
        "",
        "namespace vastrel::script::py {",
        "namespace {",
        "",
        "struct Range {",
        "    char32_t first;",
        "    char32_t last;",
        "};",
        "",
        f"constexpr std::array<Range, {len(non_printable)}> kNonPrintable{{{{",
    ]
    for first, last in non_printable:
        lines.append(f"    {{0x{first:X}, 0x{last:X}}},")
    lines += [
        "}};",
        "",
        "}  // namespace",
        "",
        "bool isPrintable(char32_t cp) noexcept {",
        "    auto const it = std::upper_bound(kNonPrintable.begin(), kNonPrintable.end(), cp,",
        "                                     [](char32_t c, Range const& r) { return c < r.first; });",
        "    if (it == kNonPrintable.begin()) return true;",
        "    return cp > std::prev(it)->last;",
        "}",
        "",
        "}  // namespace vastrel::script::py",
        "",
    ]
    (ROOT / "src/script/py/unicode_tables.cpp").write_text("\n".join(lines), encoding="utf-8")
    print(f"gen_unicode_tables: {len(non_printable)} non-printable ranges")


if __name__ == "__main__":
    main()
