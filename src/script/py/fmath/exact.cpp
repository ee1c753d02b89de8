// Exact floating-point operations on the bits.
#include "script/py/fmath/exact.h"

#include <bit>
#include <cmath>

namespace vastrel::script::py::fmath {
namespace {

constexpr std::uint64_t kSign = 0x8000000000000000ULL;
constexpr std::uint64_t kExpMask = 0x7FF0000000000000ULL;
constexpr std::uint64_t kFracMask = 0x000FFFFFFFFFFFFFULL;
constexpr std::uint64_t kHidden = 0x0010000000000000ULL;

std::uint64_t bits(double x) noexcept { return std::bit_cast<std::uint64_t>(x); }
double fromBits(std::uint64_t b) noexcept { return std::bit_cast<double>(b); }
int biasedExponent(std::uint64_t b) noexcept { return static_cast<int>((b >> 52) & 0x7FF); }

// Rounds a finite x to an integral value; `mode` picks the direction for
// the dropped bits: 0 toward zero, 1 floor, 2 ceil, 3 nearest even.
double integral(double x, int mode) noexcept {
    std::uint64_t const b = bits(x);
    int const e = biasedExponent(b) - 1023;
    if (e >= 52 || !isFinite(x)) return x;
    bool const negative = (b & kSign) != 0;
    if (e < 0) {
        if ((b & ~kSign) == 0) return x;
        double const zero = fromBits(b & kSign);
        double const one = negative ? -1.0 : 1.0;
        switch (mode) {
            case 1: return negative ? -1.0 : zero;
            case 2: return negative ? zero : 1.0;
            case 3:
                // Above one half goes to one; exactly one half goes to zero.
                return (e == -1 && (b & kFracMask) != 0) ? one : zero;
            default: return zero;
        }
    }
    std::uint64_t const dropMask = kFracMask >> e;
    std::uint64_t const dropped = b & dropMask;
    if (dropped == 0) return x;
    std::uint64_t kept = b & ~dropMask;
    bool up = false;  // away from zero
    switch (mode) {
        case 1: up = negative; break;
        case 2: up = !negative; break;
        case 3: {
            std::uint64_t const half = (dropMask + 1) >> 1;
            up = dropped > half || (dropped == half && (kept & (dropMask + 1)) != 0);
            break;
        }
        default: break;
    }
    // Adding one unit of the last kept place carries into the exponent
    // correctly when the mantissa overflows.
    if (up) kept += dropMask + 1;
    return fromBits(kept);
}

}  // namespace

double trunc(double x) noexcept { return integral(x, 0); }
double floor(double x) noexcept { return integral(x, 1); }
double ceil(double x) noexcept { return integral(x, 2); }
double roundEven(double x) noexcept { return integral(x, 3); }

double frexp(double x, int& exponent) noexcept {
    exponent = 0;
    std::uint64_t b = bits(x);
    if (!isFinite(x) || (b & ~kSign) == 0) return x;
    int e = biasedExponent(b);
    if (e == 0) {
        // Subnormal: normalise the mantissa first.
        std::uint64_t const frac = b & kFracMask;
        int const shift = std::countl_zero(frac) - 11;
        exponent = -1021 - shift;
        std::uint64_t const m = (frac << shift) & kFracMask;
        return fromBits((b & kSign) | (std::uint64_t{1022} << 52) | m);
    }
    exponent = e - 1022;
    return fromBits((b & ~kExpMask) | (std::uint64_t{1022} << 52));
}

double ldexp(double x, std::int64_t n) noexcept {
    std::uint64_t const b = bits(x);
    if (!isFinite(x) || (b & ~kSign) == 0) return x;
    std::uint64_t const sign = b & kSign;
    int f = 0;
    double const m = frexp(x, f);
    // x = mant * 2^(e) with mant an integer of 53 bits.
    std::uint64_t const mant = (bits(m) & kFracMask) | kHidden;
    std::int64_t const e = static_cast<std::int64_t>(f) - 53 + (n > 4000 ? 4000 : (n < -4000 ? -4000 : n));
    // Biased exponent of the result with a 53-bit mantissa.
    std::int64_t const biased = e + 52 + 1023;
    if (biased >= 0x7FF) return fromBits(sign | kExpMask);
    if (biased >= 1) return fromBits(sign | (static_cast<std::uint64_t>(biased) << 52) | (mant & kFracMask));
    // Subnormal: drop 1 - biased bits, halves to even.
    std::int64_t const drop = 1 - biased;
    if (drop > 54) return fromBits(sign);
    std::uint64_t const kept = mant >> drop;
    std::uint64_t const rest = mant & ((std::uint64_t{1} << drop) - 1);
    std::uint64_t const half = std::uint64_t{1} << (drop - 1);
    std::uint64_t result = kept;
    if (rest > half || (rest == half && (kept & 1) != 0)) ++result;
    return fromBits(sign | result);
}

double modf(double x, double& integralPart) noexcept {
    if (isNan(x)) {
        integralPart = x;
        return x;
    }
    integralPart = trunc(x);
    if (isInf(x)) return copysign(0.0, x);
    double const fraction = x - integralPart;  // exact
    return copysign(fraction, x);
}

double fmod(double x, double y) noexcept {
    if (isNan(x) || isNan(y)) return isNan(x) ? x : y;
    if (isInf(x) || (bits(y) & ~kSign) == 0) return quietNan();
    if (isInf(y)) return x;
    std::uint64_t const bx = bits(x);
    std::uint64_t const sign = bx & kSign;
    std::uint64_t const ax = bx & ~kSign;
    std::uint64_t const ay = bits(y) & ~kSign;
    if (ax < ay) return x;
    if (ax == ay) return fromBits(sign);
    // Integer mantissas and exponents (of the lowest bit).
    auto split = [](std::uint64_t a, int& e) {
        int const be = biasedExponent(a);
        if (be == 0) {
            e = -1074;
            return a & kFracMask;
        }
        e = be - 1075;
        return (a & kFracMask) | kHidden;
    };
    int ex = 0;
    int ey = 0;
    std::uint64_t mx = split(ax, ex);
    std::uint64_t const my = split(ay, ey);
    // Long division one bit at a time keeps only the remainder.
    mx %= my;
    while (ex > ey) {
        // Shift by as many bits as fit below 2^63.
        int const room = std::countl_zero(mx) - 1;
        int const step = room < ex - ey ? room : ex - ey;
        mx = (mx << step) % my;
        ex -= step;
    }
    if (mx == 0) return fromBits(sign);
    // The remainder is below y, so it is representable exactly.
    int const width = 64 - std::countl_zero(mx);
    std::int64_t const topExponent = static_cast<std::int64_t>(ey) + width - 1;
    double const magnitude = topExponent < -1022
        ? fromBits(mx << (ey + 1074))
        : ldexp(static_cast<double>(mx), ey);
    return fromBits(bits(magnitude) | sign);
}

}  // namespace vastrel::script::py::fmath
