#pragma once
// An independent reference for the galaxy geometry: the same formulas in the
// x87's own 80-bit long double, whose every operation rounds to a 64-bit
// significand with ties to even, exactly as Extended must. Only where long
// double is that format (x86-64); elsewhere the comparisons are skipped.

#include "game/numbers/extended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
#define VASTREL_X87_ORACLE 1
#else
#define VASTREL_X87_ORACLE 0
#endif

namespace vastrel::game::testing::oracle {

using Real = long double;

inline Real const pi = 0xC90FDAA22168C234p-62L;

// The exact value of an Extended (the formats share precision and range).
inline Real toReal(Extended x) {
    Real const magnitude = std::ldexp(static_cast<Real>(x.significand), x.exponent);
    return x.negative ? -magnitude : magnitude;
}

inline Real series(Real x) {
    Real const square = x * x;
    Real sum = x;
    Real power = x;
    for (int i = 1; i <= 40; ++i) {
        power = power * square;
        Real const term = power / static_cast<Real>(2 * i + 1);
        sum = (i % 2 == 1) ? sum - term : sum + term;
    }
    return sum;
}

inline Real arctangent(Real x) {
    if (x > 1.0L) {
        return pi / 2 + -arctangent(1.0L / x);
    }
    if (x * 5.0L <= 2.0L) {
        return series(x);
    }
    return pi / 4 + series((x - 1.0L) / (x + 1.0L));
}

inline Real tableEntry(int i) { return arctangent(static_cast<Real>(i) * pi / 180.0L); }

// Half to even, the rounding the default mode of the x87 gives.
inline std::int64_t roundEven(Real v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

struct Cell {
    std::int64_t x;
    std::int64_t y;
};

// The border cell of an n by n grid for a bearing already in 0 to 360.
inline Cell edgeCell(int a, std::int32_t n) {
    Real const half = static_cast<Real>(n) / 2.0L;
    std::int64_t const last = std::int64_t{n} - 1;
    auto const plus = [&](int i) { return roundEven(half + half * tableEntry(i)); };
    auto const minus = [&](int i) { return roundEven(half - half * tableEntry(i)); };
    if (a < 45) return {plus(a), 0};
    if (a < 90) return {last, minus(90 - a)};
    if (a < 135) return {last, plus(a - 90)};
    if (a < 180) return {plus(180 - a), last};
    if (a < 225) return {minus(a - 180), last};
    if (a < 270) return {0, plus(270 - a)};
    if (a < 315) return {0, minus(a - 270)};
    return {minus(360 - a), 0};
}

inline int bearing(std::int64_t fromX, std::int64_t fromY, std::int64_t toX, std::int64_t toY) {
    if (fromY == toY) {
        return fromX == toX ? 0 : (fromX < toX ? 90 : 270);
    }
    Real const ratio = static_cast<Real>(std::llabs(toX - fromX)) / static_cast<Real>(std::llabs(toY - fromY));
    auto const theta = static_cast<int>(roundEven(arctangent(ratio) * 180.0L / pi));
    int result = 0;
    if (toY > fromY) {
        result = toX >= fromX ? 180 - theta : 180 + theta;
    } else {
        result = toX >= fromX ? theta : 360 - theta;
    }
    return result == 360 ? 0 : result;
}

}  // namespace vastrel::game::testing::oracle
