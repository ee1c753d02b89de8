// Quick paths of the trigonometric functions and their inverses: sin, cos
// and tan from the reduction by pi/2 and values at multiples of 1/512; atan
// from breakpoints at j/256; asin and acos from Taylor tables at j/256.
#include "script/py/fmath/fast_paths.h"

#include "script/py/fmath/fast_kernels.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vastrel::script::py::fmath::fast {

using namespace detail;

namespace {

// atan of a positive double-double y below 2^60: above 1 through
// pi/2 - atan(1/y); then atan b + atan u with b = j/256 the nearest
// breakpoint and u = (y - b) / (1 + y b), |u| at most 2^-9.
struct AtanArgs {
    Pair y;
    bool inverted;
};

VASTREL_FMATH_KERNEL AtanArgs atanReduce(Pair y) noexcept {
    if (y.hi <= 1.0) return {y, false};
    double const zh = 1.0 / y.hi;
    Pair const p = dd::twoProd(zh, y.hi);
    return {{zh, (((1.0 - p.hi) - p.lo) - zh * y.lo) / y.hi}, true};
}

VASTREL_FMATH_KERNEL Bounded atanFinish(Pair v, double err, bool inverted) noexcept {
    if (inverted) {
        Pair w = dd::fastTwoSum(tables::kHalfPi.hi, -v.hi);
        w.lo = w.lo + (tables::kHalfPi.lo - v.lo);
        v = w;
    }
    return {v, err + magnitude(v.hi) * 0x1p-100};
}

// Plain doubles for u: its relative error stays under 2^-50.7.
VASTREL_FMATH_KERNEL Bounded atanQuick(Pair y0) noexcept {
    AtanArgs const a = atanReduce(y0);
    double const yh = a.y.hi;
    double const jd = (yh * 256.0 + kShifter) - kShifter;
    double const b = jd / 256.0;
    double const u = ((yh - b) + a.y.lo) / (1.0 + yh * b);
    double const u2 = u * u;
    double const tail = (u * u2) * (-1.0 / 3.0 + u2 * (0.2 + u2 * (-1.0 / 7.0)));
    tables::Pair const& t = tables::kAtan[static_cast<std::size_t>(jd)];
    Pair v = dd::fastTwoSum(t.hi, u);
    v.lo = v.lo + (t.lo + tail);
    return atanFinish(v, magnitude(u) * 0x1.8p-50 + 0x1p-78, a.inverted);
}

VASTREL_FMATH_KERNEL Bounded atanKernel(Pair y0) noexcept {
    AtanArgs const a = atanReduce(y0);
    double const yh = a.y.hi;
    double const jd = (yh * 256.0 + kShifter) - kShifter;
    double const b = jd / 256.0;
    Pair const n = dd::twoSum(yh - b, a.y.lo);
    Pair const p = dd::twoProd(yh, b);
    Pair d = dd::fastTwoSum(1.0, p.hi);
    d.lo = d.lo + (p.lo + a.y.lo * b);
    // u = n / d to double-double precision.
    double const qh = n.hi / d.hi;
    Pair const m = dd::twoProd(qh, d.hi);
    Pair const u = dd::fastTwoSum(qh, (((n.hi - m.hi) - m.lo) + n.lo - qh * d.lo) / d.hi);
    double const u2 = u.hi * u.hi;
    double const tail =
        (u.hi * u2) * (-1.0 / 3.0 + u2 * (0.2 + u2 * (-1.0 / 7.0 + u2 * (1.0 / 9.0 + u2 * (-1.0 / 11.0)))));
    tables::Pair const& t = tables::kAtan[static_cast<std::size_t>(jd)];
    Pair v = dd::twoSum(t.hi, u.hi);
    v.lo = v.lo + (t.lo + ((u.lo - u.lo * u2) + tail));
    // The tail's roundings: under 2^-72 of the result.
    return atanFinish(v, magnitude(v.hi) * 0x1p-69, a.inverted);
}

// atan of a positive double-double in (2^-60, 2^60), quick phase first.
VASTREL_FMATH_KERNEL bool atanPositive(Pair y, double& out) noexcept {
    return finish(atanQuick(y), out) || finish(atanKernel(y), out);
}

// pi - v for a double-double v in [0, pi/2].
VASTREL_FMATH_KERNEL bool piMinus(Pair y, double& out) noexcept {
    Bounded b = atanQuick(y);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) b = atanKernel(y);
        Pair w = dd::fastTwoSum(tables::kPi.hi, -b.value.hi);
        w.lo = w.lo + (tables::kPi.lo - b.value.lo);
        if (finish({w, b.err + magnitude(w.hi) * 0x1p-100}, out)) return true;
    }
    return false;
}

// sqrt(1 - x^2) as a double-double for |x| below 1.
VASTREL_FMATH_KERNEL Pair cofactor(double x) noexcept {
    Pair const p = dd::twoProd(x, x);
    Pair d = dd::twoSum(1.0, -p.hi);
    d = dd::fastTwoSum(d.hi, d.lo - p.lo);
    return sqrtPair(d);
}

// a / (b.hi + b.lo) as a double-double.
VASTREL_FMATH_KERNEL Pair divide(double a, Pair b) noexcept {
    double const q = a / b.hi;
    Pair const m = dd::twoProd(q, b.hi);
    return dd::fastTwoSum(q, (((a - m.hi) - m.lo) - q * b.lo) / b.hi);
}

// Per breakpoint of asin's table, worked out once: the first Taylor
// coefficient as a head of at most 26 bits and the rest in one double, with
// the shifter that cuts u to a multiple of 2^-27 (0 at j = 0, where the
// head is a power of two and takes all of u), so that head times the cut u
// is exact without splitting either; and the error bound of the quick
// evaluation for |t| up to 2^-9, as errPerT2 t^2 + errFixed (kept per u^2
// below, u = 256 t).
// Per t^2: c2 t^2 (two roundings) and the tail (8 ulps for its own
// roundings, 7 for the sums of the low part that carry it, 1 for the
// rounding test's sums, which the low part reaches unnormalised; the
// dropped terms from t^11 on are far below these). Fixed: 2^-96 of the
// largest result, for the rest of the low part's sums and the table's own
// roundings, and 2^-49 of the head times the rest of u (at most 2^-28), the
// low part's largest term but the tail.
// The row holds the coefficients too, so one index reaches all of it.
struct AsinRow {
    std::array<double, 14> c;
    double firstHead;
    double firstRest;
    double uShifter;
    double errPerT2;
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
        for (std::size_t i = 13; i >= 6; --i) q = q * 0x1p-9 + absolute(c[i]);
        double const largest = absolute(c[0]) + absolute(c[2]) * 0x1.01p-9 + absolute(c[4]) * 0x1.01p-18 + 0x1p-26;
        double const perT2 = absolute(c[4]) * 0x1.01p-52 + q * 0x1.03p-9 * 0x1p-48;
        double const fixed = largest * 0x1p-96 + absolute(head) * 0x1p-28 * 0x1p-49 + 0x1p-1000;
        out[j] = {scaled, head, (scaled[2] - head) + scaled[3], j == 0 ? 0.0 : 0x1.8p25, perT2 * 0x1p-16, fixed};
    }
    return out;
}

constexpr std::array<AsinRow, 193> kAsinRows = asinRows();

// asin s for a double-double s in [0, 3/4] whose low part is known within
// sErr: the Taylor polynomial at the nearest b = j/256 in u = 256 (s.hi -
// b), |u| at most 1/2. Only c0 + c1 u needs more than a double: c0 is a
// pair and most of c1 u an exact product. c2 u^2, at most 2^-17 of the result,
// is one plain double added exactly; the rest are plain doubles in the low
// part, the tail in pairs of terms and added last, as it is ready last. The
// result's low part is left unnormalised (up to 2^-25 of its head): the
// rounding test needs only that its bound covers the rounding of lo -/+
// err, which the row's bounds do.
// With a base, the result is base + k asin s for k 1, -1, 2 or -2 (exact
// products), where |base| exceeds |k asin s| or base is 0: the heads are
// added as soon as they are ready, so the tail still comes last.
template <bool kWithLow, bool kWithBase>
VASTREL_FMATH_KERNEL Bounded asinTable(Pair s, double sErr, Pair base = {}, double k = 1.0) noexcept {
    double const scaledHi = s.hi * 256.0;
    double const shifted = scaledHi + kShifter;
    // The breakpoint's index from the shifted sum's low bits, sooner than a
    // conversion.
    auto const j = static_cast<std::size_t>(std::bit_cast<std::uint64_t>(shifted) & 0xFF);
    AsinRow const& row = kAsinRows[j];
    auto const& c = row.c;
    double const u = scaledHi - (shifted - kShifter);  // exact
    double const scaledLo = s.lo * 256.0;
    double const uu = kWithLow ? u + scaledLo : u;
    double const u2 = uu * uu;
    double const u3 = u2 * uu;
    double const u4 = u2 * u2;
    // The tail as u^3 (c3 + ... c6 u^3) + u^7 (c7 + ... c10 u^3): its two
    // halves are ready at once.
    double const near = (c[6] + uu * c[7]) + u2 * (c[8] + uu * c[9]);
    double const far = (c[10] + uu * c[11]) + u2 * (c[12] + uu * c[13]);
    double const tail = u3 * near + (u3 * u4) * far;
    double const second = (c[4] * u) * u;
    // c1 u = head uh + (head ul + rest u), the first product exact.
    double const uh = (u + row.uShifter) - row.uShifter;
    double const ul = u - uh;
    double const p = row.firstHead * uh;
    double const linear = row.firstHead * ul + row.firstRest * u;
    // |c1 u| is at most |c0| (or c0 is 0).
    Pair const head = dd::fastTwoSum(c[0], p);
    Pair const w = dd::fastTwoSum(head.hi, second);
    double const small = kWithLow
                             ? (c[1] + (linear + c[2] * scaledLo)) + (c[5] * u2 + c[4] * (2.0 * u * scaledLo))
                             : (c[1] + linear) + c[5] * u2;
    double err = u2 * row.errPerT2 + row.errFixed;
    if constexpr (kWithLow) err += sErr * 1.6;
    double const rest = w.lo + (head.lo + small);
    if constexpr (!kWithBase) return {{w.hi, rest + tail}, err};
    Pair const v = dd::fastTwoSum(base.hi, k * w.hi);
    return {{v.hi, (v.lo + (base.lo + k * rest)) + k * tail}, magnitude(k) * err + 0x1p-100};
}

// asin |x| for 3/4 < |x| < 1 is pi/2 - 2 asin(sqrt((1 - |x|) / 2)), whose
// argument is below 3/4 (1 - |x| and the halving are exact). The square
// root's low part is (d - s^2) / (2 s) = (d - s^2) s (1/2d): the quotient
// no longer waits for the root, and the low part needs far less than its
// 53 bits, so d - s^2 comes from s's halves without the exact square: d -
// sh^2 is exact, and the rest, sl (sh + s), is off by at most 2^-52 of its
// size, 2^-26 d. The low part is then within 2^-78 s.
// The root is correctly rounded, so the low part is within half an ulp of
// it and the pair needs no normalising: the table's index waits only for
// the root.
VASTREL_FMATH_KERNEL Pair halfRoot(double a) noexcept {
    double const d = (1.0 - a) * 0.5;
    double const half = 0.5 / d;
    double const s = fmath::sqrt(d);
    double const cs = 134217729.0 * s;
    double const sh = cs - (cs - s);
    double const sl = s - sh;
    return {s, ((d - sh * sh) - sl * (sh + s)) * (s * half)};
}

// base + k asin y, y = sqrt((1 - a) / 2) for 3/4 < a < 1, the root's low
// part within 2^-76 of y.
VASTREL_FMATH_KERNEL Bounded asinOfHalfRoot(double a, Pair base, double k) noexcept {
    Pair const y = halfRoot(a);
    return asinTable<true, true>(y, y.hi * 0x1p-76, base, k);
}

}  // namespace

bool sin(double x, double& out) noexcept {
    if (!enabled()) return false;
    if (Bounded q; sinCosQuick(x, false, q) && finish(q, out)) return true;
    Bounded s;
    Bounded c;
    return sinCosKernel(x, s, c) && finish(s, out);
}

bool cos(double x, double& out) noexcept {
    if (!enabled()) return false;
    if (Bounded q; sinCosQuick(x, true, q) && finish(q, out)) return true;
    Bounded s;
    Bounded c;
    return sinCosKernel(x, s, c) && finish(c, out);
}

bool tan(double x, double& out) noexcept {
    Bounded s;
    Bounded c;
    if (!enabled() || !sinCosKernel(x, s, c) || s.value.hi == 0.0 || c.value.hi == 0.0) return false;
    // s / c as a double-double: q plus the rest of the division.
    double const q = s.value.hi / c.value.hi;
    Pair const p = dd::twoProd(q, c.value.hi);
    double const rest = (((s.value.hi - p.hi) - p.lo) + s.value.lo - q * c.value.lo) / c.value.hi;
    Pair const v = dd::fastTwoSum(q, rest);
    double const relative = s.err / magnitude(s.value.hi) + c.err / magnitude(c.value.hi) + 0x1p-100;
    return finish({v, magnitude(q) * relative * 1.01}, out);
}

bool atan(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a > 0x1p-60)) return false;
    // Far out, atan x = pi/2 - 1/x within 1/(3 x^3).
    if (a >= 0x1p60 ? !finish({{tables::kHalfPi.hi, tables::kHalfPi.lo - 1.0 / a}, 0x1p-110}, out)
                    : !atanPositive({a, 0.0}, out))
        return false;
    if (x < 0) out = -out;
    return true;
}

bool atan2(double y, double x, double& out) noexcept {
    if (!enabled()) return false;
    // Only the ratio matters: take both as mantissa times power of two.
    int ex = 0;
    int ey = 0;
    double const mx = mantissa(magnitude(x), ex);
    double const my = mantissa(magnitude(y), ey);
    int const shift = ey - ex;  // the ratio is 2^shift my/mx
    bool done = false;
    if (shift > 62) {
        // pi/2 -/+ x/y within (x/y)^3 / 3.
        double const inverse = shift > 1000 ? 0.0 : (mx / my) * power2(-shift);
        done = finish({{tables::kHalfPi.hi, tables::kHalfPi.lo - (x > 0 ? inverse : -inverse)}, 0x1p-110}, out);
    } else if (shift < -62) {
        // pi less a ratio far below its last bit; near 0 the exact path's
        // quotient serves.
        if (x < 0) done = finish({{tables::kPi.hi, tables::kPi.lo}, 0x1p-110}, out);
    } else {
        double const q = my / mx;
        Pair const m = dd::twoProd(q, mx);
        double const scale = power2(shift);
        Pair const ratio{q * scale, (((my - m.hi) - m.lo) / mx) * scale};
        done = x > 0 ? atanPositive(ratio, out) : piMinus(ratio, out);
    }
    if (!done) return false;
    if (y < 0) out = -out;
    return true;
}

bool asin(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a > 0x1p-60 && a < 1.0)) return false;
    // Up to 3/4 from the table directly; beyond, pi/2 - 2 asin(sqrt((1 -
    // |x|) / 2)).
    bool const done = a <= 0.75
                          ? finish(asinTable<false, false>({a, 0.0}, 0.0), out)
                          : finish(asinOfHalfRoot(a, {tables::kHalfPi.hi, tables::kHalfPi.lo}, -2.0), out);
    if (!done && !atanPositive(divide(a, cofactor(a)), out)) return false;
    // asin is odd; the sign by its bit spares a branch on a random sign.
    out = fmath::copysign(out, x);
    return true;
}

bool acos(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < 1.0)) return false;
    // Near 0, acos x = pi/2 - x within x^3/6.
    if (a <= 0x1p-60) return finish({{tables::kHalfPi.hi, tables::kHalfPi.lo - x}, 0x1p-110}, out);
    // Up to 3/4, pi/2 - asin x (at least 0.72); beyond, 2 asin(sqrt((1 - x)
    // / 2)) above 0 and pi less that below (at least 2.4).
    bool const done =
        a <= 0.75
            ? finish(asinTable<false, true>({a, 0.0}, 0.0, {tables::kHalfPi.hi, tables::kHalfPi.lo}, x < 0 ? 1.0 : -1.0), out)
            : finish(asinOfHalfRoot(a, x > 0 ? Pair{0.0, 0.0} : Pair{tables::kPi.hi, tables::kPi.lo}, x > 0 ? 2.0 : -2.0),
                     out);
    if (done) return true;
    // acos x = atan(sqrt(1 - x^2) / x), or pi minus that below 0.
    Pair const c = cofactor(a);
    double const q = c.hi / a;
    Pair const m = dd::twoProd(q, a);
    Pair const ratio = dd::fastTwoSum(q, (((c.hi - m.hi) - m.lo) + c.lo) / a);
    return x > 0 ? atanPositive(ratio, out) : piMinus(ratio, out);
}

}  // namespace vastrel::script::py::fmath::fast
