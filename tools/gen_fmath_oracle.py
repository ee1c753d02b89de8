#!/usr/bin/env python3.11
"""Writes tests/data/script/fmath/oracle.txt: seeded arguments of the
runtime's math functions with the correctly rounded results (mpmath at
high precision) and the exact operations' results (CPython's math).

One line per case: name, argument bits, second argument bits (or -),
result bits, all as 16 hex digits. Run once; the output is committed."""

import math
import random
import struct
import sys
from pathlib import Path

import mpmath

mpmath.mp.prec = 600


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def rounded(v):
    # mpf -> nearest double, halves to even.
    return float(mpmath.mpf(v))


def arguments(rng, low, high, count):
    out = []
    for _ in range(count):
        kind = rng.randrange(4)
        if kind == 0:
            out.append(rng.uniform(low, high))
        elif kind == 1:
            out.append(rng.uniform(low, high) * 2.0 ** rng.randint(-60, 0))
        elif kind == 2:
            out.append(from_bits(rng.getrandbits(64)))
        else:
            k = rng.randint(-40, 40)
            out.append(k * math.pi / 2 + rng.uniform(-1e-9, 1e-9))
    return [x for x in out if math.isfinite(x)]


def main():
    rng = random.Random(104)
    lines = []

    def emit(name, x, y, r):
        ys = "-" if y is None else f"{bits(y):016x}"
        lines.append(f"{name} {bits(x):016x} {ys} {bits(r):016x}")

    def mp(x):
        return mpmath.mpf(x)

    transcendental = {
        "exp": (lambda x: mpmath.exp(mp(x)), -745.0, 709.0),
        "expm1": (lambda x: mpmath.expm1(mp(x)), -60.0, 709.0),
        "log": (lambda x: mpmath.log(mp(x)), 0.0, 1e6),
        "log1p": (lambda x: mpmath.log1p(mp(x)), -1.0, 1e6),
        "sin": (lambda x: mpmath.sin(mp(x)), -1e6, 1e6),
        "cos": (lambda x: mpmath.cos(mp(x)), -1e6, 1e6),
        "tan": (lambda x: mpmath.tan(mp(x)), -1e6, 1e6),
        "asin": (lambda x: mpmath.asin(mp(x)), -1.0, 1.0),
        "acos": (lambda x: mpmath.acos(mp(x)), -1.0, 1.0),
        "atan": (lambda x: mpmath.atan(mp(x)), -1e3, 1e3),
        "sinh": (lambda x: mpmath.sinh(mp(x)), -710.0, 710.0),
        "cosh": (lambda x: mpmath.cosh(mp(x)), -710.0, 710.0),
        "tanh": (lambda x: mpmath.tanh(mp(x)), -30.0, 30.0),
        "asinh": (lambda x: mpmath.asinh(mp(x)), -1e6, 1e6),
        "acosh": (lambda x: mpmath.acosh(mp(x)), 1.0, 1e6),
        "atanh": (lambda x: mpmath.atanh(mp(x)), -1.0, 1.0),
        "erf": (lambda x: mpmath.erf(mp(x)), -7.0, 7.0),
        "erfc": (lambda x: mpmath.erfc(mp(x)), -7.0, 28.0),
        "gamma": (lambda x: mpmath.gamma(mp(x)), -180.0, 171.0),
        "lgamma": (lambda x: mpmath.log(abs(mpmath.gamma(mp(x)))), -300.0, 1e6),
    }
    for name, (fn, low, high) in transcendental.items():
        xs = arguments(rng, low, high, 400)
        xs += [0.5, 1.0, 2.0, 1e-300, 5e-324, 1e300, 0.75, 100.0, 3.0]
        if name in ("gamma", "lgamma"):
            xs += [float(n) for n in range(1, 30)] + [0.5, -0.5, -2.5, 1e-10, -1e-10, 2.0 ** -70]
            if name == "lgamma":
                xs = [x for x in xs if abs(x) < 1e200]
        if name in ("erf", "erfc"):
            xs = [x for x in xs if abs(x) < 30] + [1e-310, -1e-310, 27.0, 26.5, 5.9, -5.9, 0.47]
        for x in xs:
            if name in ("log",) and x <= 0:
                continue
            if name == "log1p" and x <= -1:
                continue
            if name in ("exp", "expm1") and x > 709.7:
                continue
            if name in ("asin", "acos", "atanh") and abs(x) >= 1:
                continue
            if name == "acosh" and x < 1:
                continue
            if name in ("sinh", "cosh") and abs(x) > 710:
                continue
            if name in ("gamma", "lgamma") and (x == int(x) and x <= 0 or x > 1e300):
                continue
            if name == "gamma" and (x > 171.6 or x < -184 or abs(x) < 1e-300):
                continue
            emit(name, x, None, rounded(fn(x)))

    for x in arguments(rng, 1e-300, 1e300, 300) + [8.0, 1e22, 1e23, 1024.0, 0.1]:
        if x > 0:
            ln = rounded(mpmath.log(mp(x)))
            emit("log2", x, None, float(math.frexp(x)[1] - 1) if math.frexp(x)[0] == 0.5 else ln / 0.6931471805599453)
            tens = {10.0 ** k: float(k) for k in range(23)}
            emit("log10", x, None, tens.get(x, ln / 2.302585092994046))

    for _ in range(400):
        y, x = arguments(rng, -1e3, 1e3, 2)[:2] if rng.random() < 0.5 else (rng.uniform(-5, 5), rng.uniform(-5, 5))
        emit("atan2", y, x, rounded(mpmath.atan2(mp(y), mp(x))))
        b = rng.uniform(0, 1e3) * 2.0 ** rng.randint(-20, 20)
        e = rng.uniform(-300, 300) / max(1.0, abs(math.log2(b)) if b > 0 else 1.0)
        if rng.random() < 0.2:
            e = float(rng.randint(-40, 40))
        if b > 0:
            v = mpmath.power(mp(b), mp(e))
            if abs(v) < mpmath.mpf(2) ** 1023 and abs(v) > mpmath.mpf(2) ** -1000:
                emit("pow", b, e, rounded(v))

    exact_args = arguments(rng, -1e20, 1e20, 300) + [0.5, -0.5, 1.5, 2.5, -2.5, 0.49999999999999994,
                                                      4503599627370497.0, 5e-324, -0.0]
    for x in exact_args:
        emit("floor", x, None, math.copysign(float(math.floor(x)), x) if abs(x) < 2**52 else x)
        emit("ceil", x, None, math.copysign(math.ceil(x) * 1.0, x) if abs(x) < 2**52 else x)
        emit("trunc", x, None, math.copysign(math.trunc(x) * 1.0, x) if abs(x) < 2**52 else x)
        emit("round", x, None, math.copysign(float(round(x)), x) if abs(x) < 2**52 else x)
        emit("sqrt", abs(x), None, math.sqrt(abs(x)))
        m, e = math.frexp(x)
        emit("frexp", x, float(e), m)
        f, i = math.modf(x)
        emit("modf", x, i, f)
        y = rng.choice(exact_args)
        if y != 0:
            emit("fmod", x, y, math.fmod(x, y))
        n = float(rng.randint(-1100, 1100))
        try:
            emit("ldexp", x, n, math.ldexp(x, int(n)))
        except OverflowError:
            emit("ldexp", x, n, math.copysign(math.inf, x))

    out = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/data/script/fmath/oracle.txt")
    out.write_text("\n".join(lines) + "\n")


main()
