#!/usr/bin/env python3
"""Reference digests of script values.

Prints the expected values that tests/sdk/codec/turn_codec_test.cpp freezes,
computed here independently of the C++ code: each value's alternative as one
byte (0 null, 1 bool, 2 int, 3 str, 4 list, 5 map), then a bool as 1 or 0, an
int as its 8 bytes least significant first, a text as its length (8 bytes)
and its UTF-8 bytes, a list as its count and its elements, a map as its count
and per entry the key's length, its bytes and its value; every byte folded
into FNV-1a 64 from the offset basis.

    python3 tools/gen_value_digests.py
"""

import json

MASK = (1 << 64) - 1
OFFSET_BASIS = 0xCBF29CE484222325
PRIME = 0x100000001B3

# The JSON texts of the values; the test reads each with the engine's reader.
VALUES = [
    "null",
    "true",
    "false",
    "0",
    "1",
    "-1",
    "9223372036854775807",
    "-9223372036854775808",
    '""',
    '"request"',
    '"\u00e9t\u00e9"',
    "[]",
    "[null, 1, [2, [3]]]",
    "{}",
    '{"a": 1, "b": 2}',
    '{"b": 2, "a": 1}',
    '{"kind": "orders", "view": {"api": 1, "empire": 3, "vehicles": [{"id": 7, "x": -1}]}, "flag": false}',
]


def fold_bytes(state, data):
    for b in data:
        state = ((state ^ b) * PRIME) & MASK
    return state


def fold_number(state, n):
    return fold_bytes(state, (n & MASK).to_bytes(8, "little"))


def fold_text(state, text):
    raw = text.encode("utf-8")
    return fold_bytes(fold_number(state, len(raw)), raw)


def fold(state, value):
    if value is None:
        return fold_bytes(state, [0])
    if isinstance(value, bool):
        return fold_bytes(state, [1, 1 if value else 0])
    if isinstance(value, int):
        return fold_number(fold_bytes(state, [2]), value)
    if isinstance(value, str):
        return fold_text(fold_bytes(state, [3]), value)
    if isinstance(value, list):
        state = fold_number(fold_bytes(state, [4]), len(value))
        for element in value:
            state = fold(state, element)
        return state
    state = fold_number(fold_bytes(state, [5]), len(value))
    for key, element in value.items():
        state = fold(fold_text(state, key), element)
    return state


def main():
    for text in VALUES:
        digest = fold(OFFSET_BASIS, json.loads(text))
        escaped = json.dumps(text, ensure_ascii=True)
        print(f"        {{{escaped}, 0x{digest:016x}ULL}},")


if __name__ == "__main__":
    main()
