#pragma once
// The shared pieces of the double-double quick paths (used only by
// fmath/fast_*.cpp): the error-bounded result type and its rounding, normal
// or subnormal; double-double products, sums and square roots; the exp and
// log kernels, quick and double-double; the reduction by pi/2 (Cody and
// Waite, Payne and Hanek) and the sin and cos kernels.

#include "script/py/fmath/double_double.h"
#include "script/py/fmath/exact.h"
#include "script/py/fmath/fast_tables.h"

#include <array>
#include <bit>
#include <cstdint>

#define VASTREL_FMATH_KERNEL [[gnu::always_inline]] inline

namespace vastrel::script::py::fmath::fast::detail {

using dd::magnitude;
using dd::Pair;

// Adding and subtracting it rounds a double below 2^51 to an integer.
inline constexpr double kShifter = 0x1.8p52;

inline std::uint64_t bitsOf(double x) noexcept { return std::bit_cast<std::uint64_t>(x); }
inline double fromBits(std::uint64_t b) noexcept { return std::bit_cast<double>(b); }

// x in [1, 2) times 2^e for a positive finite x.
inline double mantissa(double x, int& e) noexcept {
    std::uint64_t b = bitsOf(x);
    e = 0;
    if (b < 0x0010000000000000ULL) {
        b = bitsOf(x * 0x1p54);
        e = -54;
    }
    e += static_cast<int>(b >> 52) - 1023;
    return fromBits((b & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
}

// 2^n for a normal power.
inline double power2(int n) noexcept { return fromBits(static_cast<std::uint64_t>(n + 1023) << 52); }

// A double-double value within `err` (absolute) of the true result.
struct Bounded {
    dd::Pair value;
    double err;
};

inline bool finish(Bounded const& b, double& out) noexcept { return dd::roundOnce(b.value.hi, b.value.lo, b.err, out); }

// v 2^n in two exact steps and one rounding, for |n| up to 2000.
VASTREL_FMATH_KERNEL double times2(double v, int n) noexcept {
    int const half = n / 2;
    return (v * power2(half)) * power2(n - half);
}

// The nearest double to 2^scale (hi + lo), the value within err of it. Below the normal range the grid is that of the least
// subnormal: the result is accepted when the value lies clearly within
// half a step of the nearest grid point to hi.
VASTREL_FMATH_KERNEL bool finishScaled(Bounded b, int scale, double& out) noexcept {
    // Bring hi into [1, 2) first, so that the scale alone tells normal
    // results from subnormal ones.
    if (!(b.value.hi > 0x1p-900 || b.value.hi < -0x1p-900) || !(magnitude(b.value.hi) < 0x1p900)) return false;
    int e = 0;
    (void)mantissa(magnitude(b.value.hi), e);
    double const f = power2(-e);
    b = {{b.value.hi * f, b.value.lo * f}, b.err * f};
    scale += e;
    if (scale >= -1022 && scale <= 1022) {
        double v = 0;
        if (!finish(b, v)) return false;
        out = v * power2(scale);
        return true;
    }
    if (scale > -1022 || scale < -1080) return false;
    double const r = times2(b.value.hi, scale);
    double const step = power2(-1074 - scale);
    double const d = (b.value.hi - times2(r, -scale)) + b.value.lo;
    if (!(magnitude(d) + b.err < step * 0x1.ffp-2)) return false;
    out = r;
    return true;
}

// e^z = 2^scale 2^(j/1024) (1 + p) for a double-double z.
struct ExpParts {
    Pair p;
    double r;  // the reduced argument's head
    tables::Pair const* t;
    int scale;
    bool exact;  // k = 0: r is z itself
};

VASTREL_FMATH_KERNEL bool expReduce(Pair z, ExpParts& out) noexcept {
    if (!(magnitude(z.hi) < 746.0)) return false;
    // z = k ln2/1024 + r, |r| at most about ln2/2048, r as a double-double.
    double const kd = (z.hi * tables::k1024ByLn2 + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    Pair const s = dd::twoSum(z.hi, -(kd * tables::kLn2By1024A));
    Pair r = dd::twoSum(s.hi, -(kd * tables::kLn2By1024B));
    r = dd::twoSum(r.hi, r.lo + ((s.lo - kd * tables::kLn2By1024C) + z.lo));
    double const rh = r.hi;
    // e^r - 1 = r + r^2/2 + ... + r^6/720; r^7/5040 is below 2^-92.
    double const poly =
        0.5 + rh * (1.0 / 6.0 + rh * (1.0 / 24.0 + rh * (1.0 / 120.0 + rh * (1.0 / 720.0))));
    double const q = (rh * rh) * poly + (r.lo + rh * r.lo);
    out.p = dd::fastTwoSum(rh, q);
    out.r = rh;
    out.t = &tables::kExp2[static_cast<std::size_t>(k & 1023)];
    out.scale = static_cast<int>(k >> 10);
    out.exact = k == 0;
    return true;
}

// e^z = 2^scale (value), value near [1, 2).
VASTREL_FMATH_KERNEL bool expKernel(Pair z, Bounded& out, int& scale) noexcept {
    ExpParts e;
    if (!expReduce(z, e)) return false;
    tables::Pair const& t = *e.t;
    // 2^(j/1024) (1 + p).
    Pair const a = dd::twoProd(t.hi, e.p.hi);
    Pair v = dd::fastTwoSum(t.hi, a.hi);
    v.lo = v.lo + (a.lo + (t.hi * e.p.lo + (t.lo + t.lo * e.p.hi)));
    out.value = dd::fastTwoSum(v.hi, v.lo);
    // Rounding of r^2 and of the polynomial: under 2^-75 of the result.
    out.err = out.value.hi * 0x1p-70;
    scale = e.scale;
    return true;
}

VASTREL_FMATH_KERNEL bool expKernel(double x, Bounded& out, int& scale) noexcept { return expKernel({x, 0.0}, out, scale); }

// e^z - 1 for |z| below 709, as a double-double within its bound.
VASTREL_FMATH_KERNEL bool expm1Kernel(Pair z, Bounded& out) noexcept {
    ExpParts e;
    if (!(magnitude(z.hi) < 709.0) || !expReduce(z, e)) return false;
    tables::Pair const& t = *e.t;
    if (e.scale == 0) {
        // (t - 1) + t p, t - 1 exact; the error is that of p (2^-50 r^2,
        // and 2^-98 from the reduction) times t.
        Pair const a = dd::twoProd(t.hi, e.p.hi);
        Pair const s = dd::twoSum(t.hi - 1.0, a.hi);
        double const lo = s.lo + (a.lo + (t.hi * e.p.lo + (t.lo + t.lo * e.p.hi)));
        Pair const v = dd::fastTwoSum(s.hi, lo);
        double const pErr = 0x1p-50 * (e.r * e.r) + (e.exact ? 0.0 : 0x1p-98);
        out = {v, t.hi * pErr * 1.01 + magnitude(v.hi) * 0x1p-100};
        return true;
    }
    if (e.scale < -60) {
        // -1 plus a value far below its last bit.
        out = {{-1.0, 0.0}, 0x1p-59};
        return true;
    }
    Bounded b;
    int scale = 0;
    if (!expKernel(z, b, scale)) return false;
    double const f = power2(scale);
    Pair const h = dd::twoSum(b.value.hi * f, -1.0);
    out = {dd::fastTwoSum(h.hi, h.lo + b.value.lo * f), b.err * f + magnitude(h.hi) * 0x1p-100};
    return true;
}

// ln of a positive double-double: ln hi + lo/hi within (lo/hi)^2/2.
VASTREL_FMATH_KERNEL Bounded logPair(Pair w) noexcept;

VASTREL_FMATH_KERNEL Bounded log1pSmall(double r) noexcept {
    Pair const s = dd::twoProd(r, r);
    double const poly =
        1.0 / 3.0 +
        r * (-0.25 + r * (0.2 + r * (-1.0 / 6.0 + r * (1.0 / 7.0 + r * (-0.125 + r * (1.0 / 9.0 + r * -0.1))))));
    double const tail = (r * s.hi) * poly;
    Pair v = dd::fastTwoSum(r, -0.5 * s.hi);
    v.lo = v.lo + (tail - 0.5 * s.lo);
    // The tail is below 2^-19 r; its roundings stay under 2^-70 r.
    return {dd::fastTwoSum(v.hi, v.lo), magnitude(r) * 0x1p-67};
}

// The logarithm's reduction: x = 2^e (1/inv) (1 + r), r = rh + rl with rh
// exact and |r| at most 2^-8; ln x = e ln2 - ln inv + ln(1 + r).
struct LogParts {
    double e;
    double rh;
    double rl;
    tables::LogEntry const* entry;
};

VASTREL_FMATH_KERNEL LogParts logReduce(double x) noexcept {
    std::uint64_t b = bitsOf(x);
    int e = 0;
    if (b < 0x0010000000000000ULL) {
        b = bitsOf(x * 0x1p54);
        e = -54;
    }
    e += static_cast<int>(b >> 52) - 1023;
    double const m = fromBits((b & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
    tables::LogEntry const& t = tables::kLog[static_cast<std::size_t>((b >> 44) & 0xFF)];
    // m - 1/inv is exact and below 2^-7; inv has 8 bits, so rh is exact.
    double const rh = (m - t.cHi) * t.inverse;
    return {static_cast<double>(e), rh, -(t.cLo * t.inverse), &t};
}

// A plain-double evaluation good to about 2^-66 absolute; the exact
// parts (e ln2's head, the table's head and rh) are added without error.
VASTREL_FMATH_KERNEL Bounded logQuick(double x) noexcept {
    LogParts const p = logReduce(x);
    double const rh = p.rh;
    // ln(1 + r) - r: the series in pairs of terms (Estrin's scheme), whose
    // short chain of dependent steps is what makes this phase quick; its
    // roundings are those of the nested form, under 2^-68.
    double const r2 = rh * rh;
    double const r4 = r2 * r2;
    double const low = (-0.5 + rh * (1.0 / 3.0)) + r2 * (-0.25 + rh * 0.2);
    double const high = (-1.0 / 6.0 + rh * (1.0 / 7.0)) + r2 * -0.125;
    double const q = r2 * (low + r4 * high) - rh * p.rl;
    Pair const head = dd::twoSum(p.e * tables::kLn2A, p.entry->lnHi);
    Pair const v = dd::twoSum(head.hi, rh);
    double const lo = (v.lo + head.lo) + (((p.entry->lnLo + p.e * tables::kLn2B) + p.rl) + q);
    // The series' roundings (2^-68), the sums (2^-69) and the rounding of
    // lo itself inside the test.
    return {{v.hi, lo}, 0x1p-65 + magnitude(v.hi) * 0x1p-100};
}

VASTREL_FMATH_KERNEL Bounded logKernel(double x) noexcept {
    if (magnitude(x - 1.0) < 0x1p-9) return log1pSmall(x - 1.0);
    LogParts const p = logReduce(x);
    Pair const r = dd::fastTwoSum(p.rh, p.rl);
    double const rh = r.hi;
    Pair const s = dd::twoProd(rh, rh);
    double const poly =
        1.0 / 3.0 + rh * (-0.25 + rh * (0.2 + rh * (-1.0 / 6.0 + rh * (1.0 / 7.0 + rh * (-0.125 + rh * (1.0 / 9.0 + rh * -0.1))))));
    double const tail = (rh * s.hi) * poly;
    double const small = ((r.lo - 0.5 * s.lo) - rh * r.lo) + tail;
    // e ln2 - ln inv + ln(1 + r).
    Pair const sum = dd::twoSum(p.e * tables::kLn2A, p.entry->lnHi);
    Pair const u = dd::twoSum(sum.hi, rh);
    Pair const w = dd::twoSum(u.hi, -0.5 * s.hi);
    double const lo = ((sum.lo + u.lo) + w.lo) + ((small + p.entry->lnLo) + p.e * tables::kLn2B);
    Pair const v = dd::twoSum(w.hi, lo);
    // Absolute errors: the tail's roundings (2^-77), e times the low part
    // of ln2 (2^-85); |v| is at least 2^-9 here.
    return {v, 0x1p-74 + magnitude(v.hi) * 0x1p-100};
}

VASTREL_FMATH_KERNEL Bounded logPair(Pair w) noexcept {
    Bounded b = logKernel(w.hi);
    double const c = w.lo / w.hi;
    b.value = dd::twoSum(b.value.hi, b.value.lo + c);
    b.err = b.err + magnitude(c) * 0x1p-52 + magnitude(b.value.hi) * 0x1p-100;
    return b;
}

// x = q pi/2 + r for a huge finite x (Payne and Hanek): the bits of 2/pi
// that only add multiples of 4 are skipped, 192 more are multiplied by
// the 53-bit mantissa, and the fraction of the product gives r.
VASTREL_FMATH_KERNEL bool reduceHuge(double x, std::int64_t& k, Pair& r, double& errR) noexcept {
    using U128 = unsigned __int128;
    int e = 0;
    double const m = mantissa(magnitude(x), e);
    auto const mant = static_cast<std::uint64_t>(m * 0x1p52);  // x = mant 2^(e-52)
    int const i0 = e - 53 > 1 ? e - 53 : 1;                     // first bit of 2/pi used
    auto const word = static_cast<std::size_t>((i0 - 1) / 64);
    int const shift = (i0 - 1) % 64;
    std::array<std::uint64_t, 3> w{};
    for (std::size_t t = 0; t < 3; ++t) {
        std::uint64_t const hi = tables::kTwoByPiBits[word + t];
        std::uint64_t const lo = tables::kTwoByPiBits[word + t + 1];
        w[t] = shift == 0 ? hi : (hi << shift) | (lo >> (64 - shift));
    }
    // p = mant * w, four words, most significant last.
    std::array<std::uint64_t, 4> p{};
    U128 acc = static_cast<U128>(mant) * w[2];
    p[0] = static_cast<std::uint64_t>(acc);
    acc = static_cast<U128>(mant) * w[1] + (acc >> 64);
    p[1] = static_cast<std::uint64_t>(acc);
    acc = static_cast<U128>(mant) * w[0] + (acc >> 64);
    p[2] = static_cast<std::uint64_t>(acc);
    p[3] = static_cast<std::uint64_t>(acc >> 64);
    // The 64 bits of p just below bit `top` (bits top-1 ... top-64).
    auto const bitsBelow = [&p](int top) {
        int const low = top - 64;
        std::uint64_t out = 0;
        for (int b = 0; b < 64; ++b) {
            int const at = low + b;
            if (at < 0 || at >= 256) continue;
            out |= ((p[static_cast<std::size_t>(at / 64)] >> (at % 64)) & 1ULL) << b;
        }
        return out;
    };
    int const fractionBits = 243 + i0 - e;  // 190 to 225
    std::uint64_t const quadrant = bitsBelow(fractionBits + 64) & 3;
    std::array<std::uint64_t, 3> f{bitsBelow(fractionBits), bitsBelow(fractionBits - 64),
                                   bitsBelow(fractionBits - 128)};
    bool const upper = (f[0] >> 63) != 0;  // fraction of 1/2 or more: next quadrant, r below 0
    if (upper) {
        // 2^192 - f.
        f[2] = ~f[2] + 1;
        f[1] = ~f[1] + (f[2] == 0 ? 1 : 0);
        f[0] = ~f[0] + (f[2] == 0 && f[1] == 0 ? 1 : 0);
    }
    int zeros = 0;
    while (zeros < 128 && f[0] == 0) {
        f[0] = f[1];
        f[1] = f[2];
        f[2] = 0;
        zeros += 64;
    }
    if (f[0] == 0) return false;
    int const lead = std::countl_zero(f[0]);
    if (lead != 0) {
        f[0] = (f[0] << lead) | (f[1] >> (64 - lead));
        f[1] = (f[1] << lead) | (f[2] >> (64 - lead));
    }
    zeros += lead;
    // The first 106 bits of the fraction as two exact doubles.
    double const fh = static_cast<double>(f[0] >> 11) * power2(-53 - zeros);
    std::uint64_t const next = ((f[0] & 0x7FF) << 42) | (f[1] >> 22);
    double const fl = static_cast<double>(next) * 0x1p-106 * power2(-zeros);
    Pair const a = dd::twoProd(fh, tables::kHalfPi.hi);
    r = dd::fastTwoSum(a.hi, a.lo + (fh * tables::kHalfPi.lo + fl * tables::kHalfPi.hi));
    std::int64_t q = static_cast<std::int64_t>(quadrant) + (upper ? 1 : 0);
    if (upper) r = {-r.hi, -r.lo};
    if (x < 0) {
        r = {-r.hi, -r.lo};
        q = -q;
    }
    k = q;
    // The bits of 2/pi beyond the window and of the fraction beyond 106.
    errR = 0x1p-125 + magnitude(r.hi) * 0x1p-100;
    return true;
}

// x = k pi/2 + r with r a double-double, |r| at most about pi/4, and errR
// bounding its absolute error; false for infinities and NaN.
VASTREL_FMATH_KERNEL bool reduceHalfPi(double x, std::int64_t& k, Pair& r, double& errR) noexcept {
    if (!(magnitude(x) < 1e6)) return magnitude(x) < fromBits(0x7FF0000000000000ULL) && reduceHuge(x, k, r, errR);
    double const kd = (x * tables::kTwoByPi + kShifter) - kShifter;
    k = static_cast<std::int64_t>(kd);
    r = {x, 0.0};
    errR = 0.0;
    if (k != 0) {
        // Four parts of pi/2; k times each of the first three is exact and
        // x - k A too (the two are within a factor 2).
        auto const& part = tables::kHalfPi4;
        Pair const h1 = dd::twoSum(x - kd * part[0], -(kd * part[1]));
        Pair const h2 = dd::twoSum(h1.hi, -(kd * part[2]));
        r = dd::twoSum(h2.hi, (h1.lo + h2.lo) - kd * part[3]);
        // pi/2 beyond the four parts is below 2^-150; k is below 2^20.
        errR = 0x1p-125 + magnitude(r.hi) * 0x1p-100;
    }
    return true;
}

// sin and cos of k pi/2 + r for a double-double r, |r| at most about pi/4,
// known within errR.
VASTREL_FMATH_KERNEL void sinCosReduced(std::int64_t k, Pair r, double errR, Bounded& sin, Bounded& cos) noexcept;

VASTREL_FMATH_KERNEL bool sinCosKernel(double x, Bounded& sin, Bounded& cos) noexcept {
    std::int64_t k = 0;
    Pair r{};
    double errR = 0.0;
    if (!reduceHalfPi(x, k, r, errR)) return false;
    sinCosReduced(k, r, errR, sin, cos);
    return true;
}

VASTREL_FMATH_KERNEL void sinCosReduced(std::int64_t k, Pair r, double errR, Bounded& sin, Bounded& cos) noexcept {
    bool const negative = r.hi < 0;
    if (negative) r = {-r.hi, -r.lo};
    // r = a + t with a = j/512, |t| at most 2^-10.
    double jd = (r.hi * 512.0 + kShifter) - kShifter;
    if (jd > 402.0) jd = 402.0;
    tables::Quad const& ab = tables::kSinCos[static_cast<std::size_t>(jd)];
    Pair const t = dd::twoSum(r.hi - jd / 512.0, r.lo);
    double const th = t.hi;
    double const t2 = th * th;
    double const sinTail = th * t2 * (-1.0 / 6.0 + t2 * (1.0 / 120.0 + t2 * (-1.0 / 5040.0)));
    double const cosTail = t2 * (-0.5 + t2 * (1.0 / 24.0 + t2 * (-1.0 / 720.0))) - th * t.lo;
    // sin(a + t) = sin a cos t + cos a sin t.
    Pair const ps = dd::twoProd(ab.bHi, th);
    Pair const hs = dd::twoSum(ab.aHi, ps.hi);
    double const ls = hs.lo + (ps.lo + ((ab.aLo + ab.bLo * th) + (ab.bHi * (t.lo + sinTail) + ab.aHi * cosTail)));
    Pair s = dd::fastTwoSum(hs.hi, ls);
    // cos(a + t) = cos a cos t - sin a sin t.
    Pair const pc = dd::twoProd(ab.aHi, th);
    Pair const hc = dd::fastTwoSum(ab.bHi, -pc.hi);
    double const lc = hc.lo + (-pc.lo + ((ab.bLo - ab.aLo * th) + (ab.bHi * cosTail - ab.aHi * (t.lo + sinTail))));
    Pair const c = dd::fastTwoSum(hc.hi, lc);
    if (negative) s = {-s.hi, -s.lo};
    // The roundings of t^2 and of the cos series: under 2^-71 of each
    // result; the reduction's error passes through unchanged.
    Bounded const bs{s, magnitude(s.hi) * 0x1p-67 + errR};
    Bounded const bc{c, magnitude(c.hi) * 0x1p-67 + errR};
    auto const neg = [](Bounded b) { return Bounded{{-b.value.hi, -b.value.lo}, b.err}; };
    switch (k & 3) {
        case 0: sin = bs; cos = bc; break;
        case 1: sin = bc; cos = neg(bs); break;
        case 2: sin = neg(bs); cos = neg(bc); break;
        default: sin = neg(bc); cos = bs; break;
    }
}

// A plain-double evaluation of sin x (or cos x) for |x| below 10^6, good
// to about 2^-62 absolute; false where that cannot settle the rounding
// (|r| below 2^-10 for a sine).
VASTREL_FMATH_KERNEL bool sinCosQuick(double x, bool wantCos, Bounded& out) noexcept {
    if (!(magnitude(x) < 1e6)) return false;
    double const kd = (x * tables::kTwoByPi + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    // x - k A is exact (the two are within a factor 2), k B is exact.
    Pair r = dd::twoSum(x - kd * tables::kHalfPiA, -(kd * tables::kHalfPiB));
    r.lo = r.lo - kd * tables::kHalfPiC;
    // sin(k pi/2 + r) and cos(k pi/2 + r) through sin r or cos r.
    bool const useCos = ((k & 1) != 0) != wantCos;
    bool const negativeR = r.hi < 0;
    if (negativeR) r = {-r.hi, -r.lo};
    double jd = (r.hi * 512.0 + kShifter) - kShifter;
    if (jd > 402.0) jd = 402.0;
    if (jd == 0.0 && !useCos) return false;
    tables::Quad const& ab = tables::kSinCos[static_cast<std::size_t>(jd)];
    double const t = r.hi - jd / 512.0;  // exact
    double const t2 = t * t;
    double const sinTail = (t * t2) * (-1.0 / 6.0 + t2 * (1.0 / 120.0));
    double const cosTail = t2 * (-0.5 + t2 * (1.0 / 24.0 + t2 * (-1.0 / 720.0))) - t * r.lo;
    Pair v;
    if (useCos) {
        // cos a cos t - sin a sin t.
        v = dd::fastTwoSum(ab.bHi, -(ab.aHi * t));
        v.lo = v.lo + ((ab.bLo - ab.aLo * t) + (ab.bHi * cosTail - ab.aHi * (r.lo + sinTail)));
    } else {
        // sin a cos t + cos a sin t; sin a is at least 2^-9 > |cos a t|.
        v = dd::fastTwoSum(ab.aHi, ab.bHi * t);
        v.lo = v.lo + ((ab.aLo + ab.bLo * t) + (ab.bHi * (r.lo + sinTail) + ab.aHi * cosTail));
    }
    bool negative = useCos ? false : negativeR;
    // Quadrants: sin takes sin r, cos r, -sin r, -cos r; cos takes cos r,
    // -sin r, -cos r, sin r.
    std::int64_t const quadrant = k & 3;
    if (wantCos ? (quadrant == 1 || quadrant == 2) : (quadrant >= 2)) negative = !negative;
    if (negative) v = {-v.hi, -v.lo};
    // The rounding of the product with t (2^-63) dominates.
    out = {v, 0x1p-61};
    return true;
}

// The square root of a positive double-double.
VASTREL_FMATH_KERNEL Pair sqrtPair(Pair d) noexcept {
    double const s = fmath::sqrt(d.hi);
    Pair const sq = dd::twoProd(s, s);
    return dd::fastTwoSum(s, (((d.hi - sq.hi) - sq.lo) + d.lo) / (s + s));
}

// x^2 + c (c is 1 or -1) as a double-double.
VASTREL_FMATH_KERNEL Pair squarePlus(double x, double c) noexcept {
    Pair const p = dd::twoProd(x, x);
    Pair const d = dd::twoSum(p.hi, c);
    return dd::twoSum(d.hi, d.lo + p.lo);
}

// ln(2x) + c / x^2 for x above 2^28, the far form of asinh and acosh (the
// correction is 0 once x^2 overflows).
VASTREL_FMATH_KERNEL Bounded logTwice(double x, double c) noexcept {
    Bounded b = logKernel(x);
    Pair const v = dd::twoSum(b.value.hi, tables::kLn2A);
    b.value = dd::twoSum(v.hi, v.lo + (b.value.lo + (tables::kLn2B + c / (x * x))));
    b.err = b.err + magnitude(b.value.hi) * 0x1p-100;
    return b;
}

// a scaled double-double: 2^scale (v.hi + v.lo), exact for scales this small.
VASTREL_FMATH_KERNEL Bounded scaled(Bounded b, int scale) noexcept {
    double const f = power2(scale);
    return {{b.value.hi * f, b.value.lo * f}, b.err * f};
}

// e^r - 1 = r + r^2/2 + ... + r^5/120 for |r| at most about ln2/2048, in
// pairs of terms (Estrin's scheme) for a short chain of dependent steps;
// the rounding of the last sum (2^-65) dominates, as in the nested form.
VASTREL_FMATH_KERNEL double expQuickSeries(double r) noexcept {
    double const r2 = r * r;
    return r + r2 * ((0.5 + r * (1.0 / 6.0)) + r2 * (1.0 / 24.0 + r * (1.0 / 120.0)));
}

// The quick phase of e^z for a double-double z known within zErr, |z|
// below 709: plain doubles, z = k ln2/1024 + r, e^z = 2^(k/1024) (1 + r +
// r^2/2 + ... + r^5/120).
VASTREL_FMATH_KERNEL bool expQuick(Pair z, double zErr, double& out) noexcept {
    double const kd = (z.hi * tables::k1024ByLn2 + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    int const scale = static_cast<int>(k >> 10);
    if (scale < -1021) return false;
    double const r = ((z.hi - kd * tables::kLn2By1024A) - kd * tables::kLn2By1024BC) + z.lo;
    double const p = expQuickSeries(r);
    tables::Pair const& t = tables::kExp2[static_cast<std::size_t>(k & 1023)];
    // r is within 2^-63.4; the products and sums add under 2^-62 of
    // 2^(j/1024), and the test rounds lo -/+ err once more.
    double v = 0;
    if (!dd::roundOnce(t.hi, t.lo + t.hi * p, t.hi * (0x1p-59 + zErr * 1.01), v)) return false;
    out = v * power2(scale);
    return true;
}

// Double-double products and sums (relative error near 2^-104).
VASTREL_FMATH_KERNEL Pair mul(Pair a, Pair b) noexcept {
    Pair const p = dd::twoProd(a.hi, b.hi);
    return dd::fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

VASTREL_FMATH_KERNEL Pair add(Pair a, Pair b) noexcept {
    Pair const s = dd::twoSum(a.hi, b.hi);
    return dd::fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

VASTREL_FMATH_KERNEL Pair div(Pair a, Pair b) noexcept {
    double const q = a.hi / b.hi;
    Pair const p = dd::twoProd(q, b.hi);
    return dd::fastTwoSum(q, (((a.hi - p.hi) - p.lo) + a.lo - q * b.lo) / b.hi);
}

// A double-double times a double.
VASTREL_FMATH_KERNEL Pair times(Pair a, double b) noexcept {
    Pair const p = dd::twoProd(a.hi, b);
    return dd::fastTwoSum(p.hi, p.lo + a.lo * b);
}

// The quick phase's e^x unrounded, |x| below 709: the value (hi + lo)
// times 2^scale is within 2^-61 of it (lo's own rounding included).
VASTREL_FMATH_KERNEL Pair expQuickValue(double x) noexcept {
    double const kd = (x * tables::k1024ByLn2 + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    double const r = (x - kd * tables::kLn2By1024A) - kd * tables::kLn2By1024BC;
    double const p = expQuickSeries(r);
    tables::Pair const& t = tables::kExp2[static_cast<std::size_t>(k & 1023)];
    double const f = power2(static_cast<int>(k >> 10));
    return {t.hi * f, (t.lo + t.hi * p) * f};
}

// The same for a double-double z, |z.hi| below 709: 2^scale (hi + lo)
// within 2^-60 of e^z (z.lo adds one rounding of the reduced argument).
VASTREL_FMATH_KERNEL Pair expQuickPair(Pair z, int& scale) noexcept {
    double const kd = (z.hi * tables::k1024ByLn2 + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    double const r = ((z.hi - kd * tables::kLn2By1024A) - kd * tables::kLn2By1024BC) + z.lo;
    double const p = expQuickSeries(r);
    tables::Pair const& t = tables::kExp2[static_cast<std::size_t>(k & 1023)];
    scale = static_cast<int>(k >> 10);
    return {t.hi, t.lo + t.hi * p};
}

}  // namespace vastrel::script::py::fmath::fast::detail
