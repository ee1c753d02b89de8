#pragma once
// The table path of asin and acos, inline so that the library's asin and
// acos try it without a call (used only by fmath/fast_trig.cpp and
// fmath/soft_math.cpp): Taylor polynomials of asin at j/256 up to 3/4;
// beyond, acos(1 - y) = sqrt(2y) g(y) with g's Taylor polynomials at j/256
// in y = 1 - |x|. Each returns true with the correctly rounded result when
// its error bound settles the rounding.

#include "script/py/fmath/exact.h"
#include "script/py/fmath/fast_kernels.h"
#include "script/py/fmath/fast_paths.h"
#include "script/py/fmath/fast_tables.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vastrel::script::py::fmath::fast::detail {

// Bit masks applied in the floating-point registers: the same bits as
// through an integer register, without the two moves between the register
// files, which would lengthen the chain by several cycles at the start of
// the call, after the root and at the end.
using Lanes = std::uint64_t __attribute__((vector_size(16)));
using DoubleLanes = double __attribute__((vector_size(16)));

VASTREL_FMATH_KERNEL double masked(double x, std::uint64_t mask) noexcept {
    DoubleLanes const v{x, x};
    return std::bit_cast<DoubleLanes>(std::bit_cast<Lanes>(v) & Lanes{mask, mask})[0];
}

// x, not negative, with the sign of y: y's sign bit is ready long before x.
VASTREL_FMATH_KERNEL double withSignOf(double x, double y) noexcept {
    DoubleLanes const v{x, x};
    DoubleLanes const w{y, y};
    Lanes const sign{bitmask::kSign, bitmask::kSign};
    return std::bit_cast<DoubleLanes>(std::bit_cast<Lanes>(v) | (std::bit_cast<Lanes>(w) & sign))[0];
}

// p where x is below 0, else 0.
VASTREL_FMATH_KERNEL Pair belowZero(double x, Pair p) noexcept {
    Lanes const below = std::bit_cast<Lanes>(DoubleLanes{x, x} < DoubleLanes{0.0, 0.0});
    DoubleLanes const v = std::bit_cast<DoubleLanes>(std::bit_cast<Lanes>(DoubleLanes{p.hi, p.lo}) & below);
    return {v[0], v[1]};
}

// Per breakpoint of asin's table, worked out once: the coefficients the
// evaluation reads, scaled for u = 256 t (c0 and c2 as pairs, then c3 ...
// c8); the first Taylor coefficient as a head of at most 26 bits and the
// rest in one double, with the shifter that cuts u to a multiple of 2^-27
// (0 at j = 0, where the head is a power of two and takes all of u), so that
// head times the cut u is exact without splitting either; and the error
// bound of the quick evaluation for |t| up to 2^-9, as errPerT2 t^2 +
// errFixed (kept per u^2 below).
// Per t^2: c2 t^2 (two roundings) and the tail (8 ulps for its own
// roundings, 7 for the sums of the low part that carry it, 1 for the
// rounding test's sums, which the low part reaches unnormalised), and the
// terms from t^9 on, which are left out. Fixed: 2^-96 of the
// largest result, for the rest of the low part's sums and the table's own
// roundings, and 2^-49 of the head times the rest of u (at most 2^-28), the
// low part's largest term but the tail.
// With a base (acos's direct case, below), c2 t^2 goes to the low part: four
// more roundings of about its size.
// One row is 16 doubles on a cache line's edge, so one index reaches all of
// it in two lines and the whole table stays in the first-level cache.
struct alignas(64) AsinRow {
    std::array<double, 10> c;
    double firstHead;
    double firstRest;
    double uShifter;
    double errPerT2;
    double errPerT2WithBase;
    double errFixed;
};

constexpr double absolute(double x) { return x < 0 ? -x : x; }

// The coefficient of t^k scaled by 2^-8k (exactly), to go with u = 256 t,
// which comes one step sooner than t.
constexpr double powerScale(std::size_t i) {
    std::size_t const k = i < 6 ? i / 2 : i - 3;
    double f = 1.0;
    for (std::size_t n = 0; n < k; ++n) f *= 0x1p-8;
    return f;
}

constexpr std::array<AsinRow, 193> asinRows() {
    std::array<AsinRow, 193> out{};
    for (std::size_t j = 0; j < out.size(); ++j) {
        auto const& c = tables::kAsin[j];
        std::array<double, 14> scaled{};
        for (std::size_t i = 0; i < scaled.size(); ++i) scaled[i] = c[i] * powerScale(i);
        double const ca = 134217729.0 * scaled[2];
        double const head = ca - (ca - scaled[2]);
        // The largest |q| / 2^9 can reach, with room for the roundings.
        double q = 0;
        for (std::size_t i = 11; i >= 6; --i) q = q * 0x1p-9 + absolute(c[i]);
        // The terms from t^9 on: the coefficients grow by about 4 a step at
        // most (the nearest singularity is 1/4 away or more), and even at 19
        // a step those from t^11 on would add under 4% of the t^10 term.
        double const dropped = (absolute(c[12]) * 0x1p-63 + absolute(c[13]) * 0x1p-72) * 0x1.04p0;
        double const largest = absolute(c[0]) + absolute(c[2]) * 0x1.01p-9 + absolute(c[4]) * 0x1.01p-18 + 0x1p-26;
        double const perT2 = absolute(c[4]) * 0x1.01p-52 + q * 0x1.03p-9 * 0x1p-48 + dropped;
        double const fixed = largest * 0x1p-96 + absolute(head) * 0x1p-28 * 0x1p-49 + 0x1p-1000;
        double const perT2WithBase = perT2 + absolute(c[4]) * 0x1.01p-51;
        std::array<double, 10> const used{scaled[0], scaled[1], scaled[4], scaled[5],  scaled[6],
                                          scaled[7], scaled[8], scaled[9], scaled[10], scaled[11]};
        out[j] = {used, head, (scaled[2] - head) + scaled[3], j == 0 ? 0.0 : 0x1.8p25, perT2 * 0x1p-16,
                  perT2WithBase * 0x1p-16, fixed};
    }
    return out;
}

inline constexpr std::array<AsinRow, 193> kAsinRows = asinRows();

// asin s for s in [0, 3/4]: the Taylor polynomial at the nearest b = j/256 in
// u = 256 (s - b), |u| at most 1/2. Only c0 + c1 u needs more than a double:
// c0 is a pair and most of c1 u an exact product. c2 u^2, at most 2^-17 of
// the result, is one plain double added exactly; the rest are plain doubles
// in the low part, the tail in pairs of terms and added last, as it is ready
// last. The result's low part is left unnormalised (up to 2^-25 of its
// head): the rounding test needs only that its bound covers the rounding of
// lo -/+ err, which the row's bounds do.
// With a base, the result is base + k asin s for k 1 or -1, where |base|
// exceeds |asin s|: the heads are added as soon as they are ready, so the
// tail still comes last.
template <bool kWithBase>
VASTREL_FMATH_KERNEL Bounded asinTable(double s, Pair base = {}, double k = 1.0) noexcept {
    double const scaled = s * 256.0;
    double const shifted = scaled + kShifter;
    // The breakpoint's index from the shifted sum's low bits, sooner than a
    // conversion.
    AsinRow const& row = kAsinRows[static_cast<std::size_t>(bitsOf(shifted) & 0xFF)];
    auto const& c = row.c;
    double const u = scaled - (shifted - kShifter);  // exact
    double const u2 = u * u;
    double const u3 = u2 * u;
    double const u4 = u2 * u2;
    // The tail as u^3 (c3 + ... c6 u^3) + u^7 (c7 + c8 u): its two
    // halves are ready at once.
    double const near = (c[4] + u * c[5]) + u2 * (c[6] + u * c[7]);
    double const far = c[8] + u * c[9];
    double const tail = u3 * near + (u3 * u4) * far;
    double const second = (c[2] * u) * u;
    // c1 u = head uh + (head ul + rest u), the first product exact.
    double const uh = (u + row.uShifter) - row.uShifter;
    double const ul = u - uh;
    double const p = row.firstHead * uh;
    double const linear = row.firstHead * ul + row.firstRest * u;
    // |c1 u| is at most |c0| (or c0 is 0).
    Pair const head = dd::fastTwoSum(c[0], p);
    double const small = (c[1] + linear) + c[3] * u2;
    if constexpr (kWithBase) {
        // c2 t^2 in the low part: its four roundings there are in the row's
        // bound with a base.
        double const err = u2 * row.errPerT2WithBase + row.errFixed;
        Pair const v = dd::fastTwoSum(base.hi, k * head.hi);
        return {{v.hi, (v.lo + (base.lo + k * (second + (head.lo + small)))) + k * tail}, err + 0x1p-100};
    } else {
        Pair const w = dd::fastTwoSum(head.hi, second);
        return {{w.hi, (w.lo + (head.lo + small)) + tail}, u2 * row.errPerT2 + row.errFixed};
    }
}

// The root of d (2^-53 up to 1/2) and its low part, (d - s^2) / (2 s) = (d -
// s^2) s (1/2d): the quotient no longer waits for the root, and the low
// part needs far less than its 53 bits, so d - s^2 comes from s's halves
// without the exact square. The head is s cut to 26 bits by a mask, at once
// (Veltkamp's split would take three steps after the root), and the rest, s
// less it, is exact with at most 27 bits, up to 2^-25 s. d - sh^2 is then
// exact, and the rest of d - s^2, sl (sh + s), is off by at most 2^-52 of
// its size, 2^-24 d. The low part is within 2^-77 s. The root is correctly
// rounded, so the low part is within half an ulp of it and needs no
// normalising. The halves are handed on for the product that the root goes
// into.
struct Root {
    double s;
    double lo;
    double sh;
    double sl;
};

VASTREL_FMATH_KERNEL Root rootWithHalves(double d) noexcept {
    // d is positive and finite, so the hardware root needs none of
    // fmath::sqrt's checks (they cost branches here). It comes first, so
    // that it takes the divider before the quotient does.
    double const s = std::sqrt(d);
    double const half = 0.5 / d;
    double const sh = masked(s, 0xFFFFFFFFF8000000ULL);
    double const sl = s - sh;
    return {s, ((d - sh * sh) - sl * (sh + s)) * (s * half), sh, sl};
}

// kAcosNearOne's rows widened to 16 doubles on a cache line's edge, so that
// the index is one shift and a row two lines.
struct alignas(64) NearOneRow {
    std::array<double, 16> c;
};

constexpr std::array<NearOneRow, 65> nearOneRows() {
    std::array<NearOneRow, 65> out{};
    for (std::size_t j = 0; j < out.size(); ++j)
        for (std::size_t i = 0; i < tables::kAcosNearOne[j].size(); ++i) out[j].c[i] = tables::kAcosNearOne[j][i];
    return out;
}

inline constexpr std::array<NearOneRow, 65> kNearOneRows = nearOneRows();

// The bound of acosNearOne's evaluation apart from the table's part per u^2,
// relative to sqrt(2y): the root's low part (2^-77, times g), and 2^-82 for
// the rest (the table's roundings, the linear term's products, the sums of
// the low parts, which reach up to 2^-34 of their heads, and the rounding
// test's own sums), with room to spare.
inline constexpr double kAcosNearOneErrFixed = 0x1.1p-76;

// base + k acos a for 3/4 < a < 1, k 1 or -1, where |base| exceeds acos a or
// base is 0 (then k is 1). acos(1 - y) = sqrt(2y) g(y), y = 1 - a exact, with
// g from its Taylor table at j/256 in u = 256 (y - j/256), |u| at most 1/2
// (g is analytic up to y = 2, so its coefficients fall by 2^-9 a step). g,
// at most 1.03, never waits for the root: its head and the root meet only in
// the last product. Only g0 + g1 u needs more than a double: g0 is a pair and
// most of g1 u an exact product, as in asinTable. g's head is cut to 26 bits
// by a shifter (it lies in [1, 1.03]), so that with the root's halves the
// product's error term is Dekker's, exact: each of its partial sums stays
// within 53 bits of its grid (the largest, at most 2^-24.9 of the product,
// on a grid of 2^-77 of it, only because the head is at most 1.03).
VASTREL_FMATH_KERNEL Bounded acosNearOne(double a, Pair base, double k) noexcept {
    double const y = 1.0 - a;
    Root const root = rootWithHalves(y + y);
    double const scaled = y * 256.0;
    double const shifted = scaled + kShifter;
    auto const& c = kNearOneRows[static_cast<std::size_t>(bitsOf(shifted) & 0x7F)].c;
    double const u = scaled - (shifted - kShifter);  // exact
    double const u2 = u * u;
    double const u3 = u2 * u;
    double const u4 = u2 * u2;
    double const near = (c[6] + u * c[7]) + u2 * (c[8] + u * c[9]);
    double const tail = u3 * near + (u3 * u4) * c[10];
    double const second = (c[4] * u) * u;
    double const uh = (u + 0x1.8p25) - 0x1.8p25;
    double const ul = u - uh;
    double const linear = c[2] * ul + c[3] * u;
    Pair const head = dd::fastTwoSum(c[0], c[2] * uh);
    Pair const g = dd::fastTwoSum(head.hi, second);
    // k g, not k times the product: every step below is odd in g, and g is
    // ready before the root, so the sign costs the chain nothing.
    double const gk = k * g.hi;
    double const gl = k * ((g.lo + (head.lo + ((c[1] + linear) + c[5] * u2))) + tail);
    double const gh = (gk + 0x1.8p27) - 0x1.8p27;
    double const gt = gk - gh;
    double const p = root.s * gk;
    double const pe = (((root.sh * gh - p) + root.sh * gt) + root.sl * gh) + root.sl * gt;
    double const err = root.s * (u2 * tables::kAcosNearOneErrPerU2 + kAcosNearOneErrFixed) + 0x1p-98;
    Pair const v = dd::fastTwoSum(base.hi, p);
    // The low parts in the order they are ready, the root's own last: its
    // quotient waits for the divider, which the root takes first.
    return {{v.hi, (((v.lo + base.lo) + root.s * gl) + pe) + root.lo * gk}, err};
}

// asin x for |x| < 1 from the table alone; false outside, when the quick
// paths are off, or when the rounding is not settled.
VASTREL_FMATH_KERNEL bool asinByTable(double x, double& out) noexcept {
    double const a = masked(x, ~bitmask::kSign);
    if (!enabled() || !(a < 1.0)) return false;
    // Below 2^-27, x^3/6 is under a quarter of x's last place.
    if (a < 0x1p-27) {
        out = x;
        return true;
    }
    // Up to 3/4 from the table directly; beyond, pi/2 - acos |x|.
    bool const done = a <= 0.75
                          ? finish(asinTable<false>(a), out)
                          : finish(acosNearOne(a, {tables::kHalfPi.hi, tables::kHalfPi.lo}, -1.0), out);
    if (!done) return false;
    // asin is odd, and out is positive; the sign by its bit spares a branch
    // on a random sign.
    out = withSignOf(out, x);
    return true;
}

// acos x for |x| < 1 from the table alone, as asinByTable.
VASTREL_FMATH_KERNEL bool acosByTable(double x, double& out) noexcept {
    double const a = masked(x, ~bitmask::kSign);
    if (!enabled() || !(a < 1.0)) return false;
    // The sign decides k and the base by bits, not by a branch, which a
    // random sign would miss half of the time.
    double const sign = withSignOf(1.0, x);
    // Up to 3/4 (0 and the subnormals included: their products stay within
    // the fixed part of the bound), pi/2 - asin x (at least 0.72); beyond,
    // acos |x| above 0 and pi less that below (at least 2.4).
    return a <= 0.75 ? finish(asinTable<true>(a, {tables::kHalfPi.hi, tables::kHalfPi.lo}, -sign), out)
                     : finish(acosNearOne(a, belowZero(x, {tables::kPi.hi, tables::kPi.lo}), sign), out);
}

}  // namespace vastrel::script::py::fmath::fast::detail
