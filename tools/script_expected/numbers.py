"""Tables of integer and float results that the number tests compare with."""

import random
import struct

DESCRIPTION = ("big-integer results on random operands up to 2,000 bits, float repr of random doubles and the "
               "hard cases, and correctly rounded float reading, under tests/data/script/numbers/")

HARD_FLOATS = [
    5e-324, 1e-323, 2.2250738585072014e-308, 2.225073858507201e-308, 1.7976931348623157e308, 1e23, 8.41e21,
    5e-310, 9007199254740993.0, 0.1, 0.3, 2.0 ** -1074 * 3, 1e22, 1e21, 1e16, 9.999999999999999e15, 123456789.0,
    4.35, 0.000123, 2.0 ** 52, 2.0 ** 53, 2.0 ** 63, 2.0 ** 64, 1.5e-5, 1e-5, 9.5367431640625e-07,
    2.4703282292062327e-324, 1.390671161567e-309, 4.9406564584124654e-324, 7.2057594037927933e16,
]

HARD_TEXTS = [
    "2.4703282292062327e-324", "2.4703282292062328e-324", "2.2250738585072011e-308", "2.2250738585072012e-308",
    "1.7976931348623158e308", "1.7976931348623159e308", "9007199254740993", "9007199254740992.5",
    "0.1000000000000000055511151231257827021181583404541015625", "1e-400", "1e400", "123456789e-300",
    "7.2057594037927933e16", "3.00000000000000011102230246251565404236316680908203125",
    "3.000000000000000111022302462515654042363166809082031250000001", "4.9e-324", "8.98846567431158e307",
    "1_000.000_1", "0.0000000000000000000000000000000000000000001", "179769313486231570814527423731704356798070e267",
]


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def generate(out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    rng = random.Random(20261218)
    lines = []
    values = list(HARD_FLOATS)
    while len(values) < 10000 + len(HARD_FLOATS):
        x = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(64)))[0]
        if x == x and abs(x) != float("inf"):
            values.append(x)
    for v in range(12):
        values.append(rng.randint(1, 10 ** 6) / 10 ** rng.randint(0, 8))
    for x in values:
        lines.append(f"{bits(x):016x} {x!r}")
    (out_dir / "float_repr.txt").write_text("\n".join(lines) + "\n")

    lines = []
    texts = list(HARD_TEXTS)
    for _ in range(2000):
        x = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(63)))[0]
        if x != x or x == float("inf"):
            continue
        text = f"{x:.{rng.randint(1, 25)}e}"
        texts.append(text)
    for text in texts:
        lines.append(f"{text} {bits(float(text)):016x}")
    (out_dir / "float_parse.txt").write_text("\n".join(lines) + "\n")

    def h(n):
        return f"-{-n:x}" if n < 0 else f"{n:x}"

    lines = []
    for _ in range(120):
        a = rng.getrandbits(rng.randint(0, 2000)) * rng.choice([1, -1])
        b = rng.getrandbits(rng.randint(0, 2000)) * rng.choice([1, -1])
        if rng.random() < 0.2:
            b = rng.getrandbits(rng.randint(1, 40)) * rng.choice([1, -1])
        if b == 0:
            b = 1
        s = rng.randint(0, 300)
        row = [a, b, a + b, a - b, a * b, a // b, a % b, a & b, a | b, a ^ b, a << s, a >> s, ~a]
        lines.append(f"{s} " + " ".join(h(n) for n in row) + f" {a} {a.bit_length()}")
    (out_dir / "bigint_ops.txt").write_text("\n".join(lines) + "\n")
