#!/usr/bin/env python3.11
"""Writes src/script/py/objects/unicode_tables.cpp from CPython 3.11's unicodedata.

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
    classes = {
        "Alpha": lambda c: c.isalpha(),
        "Decimal": lambda c: c.isdecimal(),
        "Digit": lambda c: c.isdigit(),
        "Numeric": lambda c: c.isnumeric(),
        "Lower": lambda c: c.islower(),
        "Upper": lambda c: c.isupper(),
        "Title": lambda c: c.istitle() and not c.isupper(),
        "Space": lambda c: c.isspace(),
        "IdStart": lambda c: c.isidentifier(),
        "IdContinue": lambda c: ("a" + c).isidentifier(),
    }
    class_ranges = {name: ranges(lambda cp, f=f: f(chr(cp))) for name, f in classes.items()}
    maps = {
        "Upper": str.upper,
        "Lower": str.lower,
        "Title": str.title,
        "Fold": str.casefold,
    }
    map_entries = {}
    for name, f in maps.items():
        entries = []
        for cp in range(0x110000):
            if 0xD800 <= cp <= 0xDFFF:
                continue
            c = chr(cp)
            m = f(c)
            if m != c:
                entries.append((cp, m))
        map_entries[name] = entries
    lines = [
        "// Written by tools/gen_unicode_tables.py from CPython 3.11's Unicode data; do not edit.",
        '#include "script/py/objects/unicode_tables.h"',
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
    lines.append("}};")
    lines.append("")
    for name, rs in class_ranges.items():
        lines.append(f"constexpr std::array<Range, {len(rs)}> k{name}{{{{")
        for first, last in rs:
            lines.append(f"    {{0x{first:X}, 0x{last:X}}},")
        lines.append("}};")
        lines.append("")
    lines += ["struct Mapping {", "    char32_t from;", "    char const* to;", "};", ""]
    for name, entries in map_entries.items():
        lines.append(f"constexpr std::array<Mapping, {len(entries)}> k{name}Map{{{{")
        for cp, m in entries:
            text = "".join("\\x%02x" % b for b in m.encode("utf-8"))
            lines.append(f'    {{0x{cp:X}, "{text}"}},')
        lines.append("}};")
        lines.append("")
    lines += [
        "template <std::size_t N>",
        "bool inRanges(std::array<Range, N> const& table, char32_t cp) noexcept {",
        "    auto const it = std::upper_bound(table.begin(), table.end(), cp,",
        "                                     [](char32_t c, Range const& r) { return c < r.first; });",
        "    return it != table.begin() && cp <= std::prev(it)->last;",
        "}",
        "",
        "template <std::size_t N>",
        "char const* lookup(std::array<Mapping, N> const& table, char32_t cp) noexcept {",
        "    auto const it = std::lower_bound(table.begin(), table.end(), cp,",
        "                                     [](Mapping const& m, char32_t c) { return m.from < c; });",
        "    return it != table.end() && it->from == cp ? it->to : nullptr;",
        "}",
        "",
        "}  // namespace",
        "",
        "bool hasClass(CharClass c, char32_t cp) noexcept {",
        "    switch (c) {",
    ]
    for name in classes:
        lines.append(f"    case CharClass::{name}: return inRanges(k{name}, cp);")
    lines += [
        "    }",
        "    return false;",
        "}",
        "",
        "char const* caseMapping(CaseMap m, char32_t cp) noexcept {",
        "    switch (m) {",
    ]
    for name in maps:
        lines.append(f"    case CaseMap::{name}: return lookup(k{name}Map, cp);")
    lines += [
        "    }",
        "    return nullptr;",
        "}",
        "",
    ]
    lines += [
        "",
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
    (ROOT / "src/script/py/objects/unicode_tables.cpp").write_text("\n".join(lines), encoding="utf-8")
    print(f"gen_unicode_tables: {len(non_printable)} non-printable ranges")


if __name__ == "__main__":
    main()
