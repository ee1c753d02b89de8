#pragma once
// Double-double arithmetic with exact error terms (Knuth's two-sum and
// Dekker's two-product, no fused multiply-add), and the test that decides
// whether a double-double known within a bound rounds to one double. The
// library is built with contraction off, so these steps are never fused.

#include <bit>
#include <cstdint>

namespace vastrel::script::py::fmath::dd {

struct Pair {
    double hi;
    double lo;
};

// a + b = hi + lo exactly.
inline Pair twoSum(double a, double b) noexcept {
    double const s = a + b;
    double const bb = s - a;
    double const e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b = hi + lo exactly when |a| >= |b| (or a is 0).
inline Pair fastTwoSum(double a, double b) noexcept {
    double const s = a + b;
    return {s, b - (s - a)};
}

// a * b = hi + lo exactly while no part overflows or underflows.
inline Pair twoProd(double a, double b) noexcept {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    double const p = a * b;
    double const ca = kSplitter * a;
    double const ah = ca - (ca - a);
    double const al = a - ah;
    double const cb = kSplitter * b;
    double const bh = cb - (cb - b);
    double const bl = b - bh;
    double const e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

inline double magnitude(double x) noexcept {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFULL);
}

// The nearest double to a value known to lie within `err` of hi + lo (lo
// at most an ulp of hi), or false when that interval holds a rounding
// boundary. Rounding to nearest is monotonic, so when both ends of the
// interval round alike, so does everything inside. The bound must leave
// room (2^-100 of hi is plenty) for the rounding of lo -/+ err itself.
inline bool roundOnce(double hi, double lo, double err, double& out) noexcept {
    double const down = hi + (lo - err);
    double const up = hi + (lo + err);
    if (down != up) return false;
    out = down;
    return true;
}

}  // namespace vastrel::script::py::fmath::dd
