// Table-driven double-double kernels: exp by 2^(j/1024) and a short
// polynomial, log by 256 breakpoints and a log1p series, sin and cos by a
// three-part reduction by pi/2 and values at multiples of 1/512. Every
// kernel carries a bound on its error a few times larger than the sum of
// its rounding and truncation errors, so the rounding test only accepts a
// double that is the correctly rounded result.
#include "script/py/fmath/fast_paths.h"

#include "script/py/fmath/double_double.h"
#include "script/py/fmath/exact.h"
#include "script/py/fmath/fast_tables.h"

#include <atomic>
#include <bit>
#include <cstdint>

namespace vastrel::script::py::fmath::fast {
namespace {

using dd::magnitude;
using dd::Pair;

// Adding and subtracting it rounds a double below 2^51 to an integer.
constexpr double kShifter = 0x1.8p52;

std::atomic<bool> gEnabled{true};

std::uint64_t bitsOf(double x) noexcept { return std::bit_cast<std::uint64_t>(x); }
double fromBits(std::uint64_t b) noexcept { return std::bit_cast<double>(b); }

// x in [1, 2) times 2^e for a positive finite x.
double mantissa(double x, int& e) noexcept {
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
double power2(int n) noexcept { return fromBits(static_cast<std::uint64_t>(n + 1023) << 52); }

// A double-double value within `err` (absolute) of the true result.
struct Bounded {
    dd::Pair value;
    double err;
};

bool finish(Bounded const& b, double& out) noexcept { return dd::roundOnce(b.value.hi, b.value.lo, b.err, out); }

#define VASTREL_KERNEL [[gnu::always_inline]] inline

// v 2^n in two exact steps and one rounding, for |n| up to 2000.
VASTREL_KERNEL double times2(double v, int n) noexcept {
    int const half = n / 2;
    return (v * power2(half)) * power2(n - half);
}

// The nearest double to 2^scale (hi + lo), the value within err of it. Below the normal range the grid is that of the least
// subnormal: the result is accepted when the value lies clearly within
// half a step of the nearest grid point to hi.
VASTREL_KERNEL bool finishScaled(Bounded b, int scale, double& out) noexcept {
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

VASTREL_KERNEL bool expReduce(Pair z, ExpParts& out) noexcept {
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
VASTREL_KERNEL bool expKernel(Pair z, Bounded& out, int& scale) noexcept {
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

VASTREL_KERNEL bool expKernel(double x, Bounded& out, int& scale) noexcept { return expKernel({x, 0.0}, out, scale); }

// e^z - 1 for |z| below 709, as a double-double within its bound.
VASTREL_KERNEL bool expm1Kernel(Pair z, Bounded& out) noexcept {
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
VASTREL_KERNEL Bounded logPair(Pair w) noexcept;

VASTREL_KERNEL Bounded log1pSmall(double r) noexcept {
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

VASTREL_KERNEL LogParts logReduce(double x) noexcept {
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
VASTREL_KERNEL Bounded logQuick(double x) noexcept {
    LogParts const p = logReduce(x);
    double const rh = p.rh;
    double const q =
        (rh * rh) *
        (-0.5 + rh * (1.0 / 3.0 + rh * (-0.25 + rh * (0.2 + rh * (-1.0 / 6.0 + rh * (1.0 / 7.0 + rh * -0.125)))))) -
        rh * p.rl;
    Pair const head = dd::twoSum(p.e * tables::kLn2A, p.entry->lnHi);
    Pair const v = dd::twoSum(head.hi, rh);
    double const lo = (v.lo + head.lo) + (((p.entry->lnLo + p.e * tables::kLn2B) + p.rl) + q);
    // The series' roundings (2^-68), the sums (2^-69) and the rounding of
    // lo itself inside the test.
    return {{v.hi, lo}, 0x1p-65 + magnitude(v.hi) * 0x1p-100};
}

VASTREL_KERNEL Bounded logKernel(double x) noexcept {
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

VASTREL_KERNEL Bounded logPair(Pair w) noexcept {
    Bounded b = logKernel(w.hi);
    double const c = w.lo / w.hi;
    b.value = dd::twoSum(b.value.hi, b.value.lo + c);
    b.err = b.err + magnitude(c) * 0x1p-52 + magnitude(b.value.hi) * 0x1p-100;
    return b;
}

// x = q pi/2 + r for a huge finite x (Payne and Hanek): the bits of 2/pi
// that only add multiples of 4 are skipped, 192 more are multiplied by
// the 53-bit mantissa, and the fraction of the product gives r.
VASTREL_KERNEL bool reduceHuge(double x, std::int64_t& k, Pair& r, double& errR) noexcept {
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
VASTREL_KERNEL bool reduceHalfPi(double x, std::int64_t& k, Pair& r, double& errR) noexcept {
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
VASTREL_KERNEL void sinCosReduced(std::int64_t k, Pair r, double errR, Bounded& sin, Bounded& cos) noexcept;

VASTREL_KERNEL bool sinCosKernel(double x, Bounded& sin, Bounded& cos) noexcept {
    std::int64_t k = 0;
    Pair r{};
    double errR = 0.0;
    if (!reduceHalfPi(x, k, r, errR)) return false;
    sinCosReduced(k, r, errR, sin, cos);
    return true;
}

VASTREL_KERNEL void sinCosReduced(std::int64_t k, Pair r, double errR, Bounded& sin, Bounded& cos) noexcept {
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
VASTREL_KERNEL bool sinCosQuick(double x, bool wantCos, Bounded& out) noexcept {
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

// atan of a positive double-double y below 2^60: above 1 through
// pi/2 - atan(1/y); then atan b + atan u with b = j/256 the nearest
// breakpoint and u = (y - b) / (1 + y b), |u| at most 2^-9.
struct AtanArgs {
    Pair y;
    bool inverted;
};

VASTREL_KERNEL AtanArgs atanReduce(Pair y) noexcept {
    if (y.hi <= 1.0) return {y, false};
    double const zh = 1.0 / y.hi;
    Pair const p = dd::twoProd(zh, y.hi);
    return {{zh, (((1.0 - p.hi) - p.lo) - zh * y.lo) / y.hi}, true};
}

VASTREL_KERNEL Bounded atanFinish(Pair v, double err, bool inverted) noexcept {
    if (inverted) {
        Pair w = dd::fastTwoSum(tables::kHalfPi.hi, -v.hi);
        w.lo = w.lo + (tables::kHalfPi.lo - v.lo);
        v = w;
    }
    return {v, err + magnitude(v.hi) * 0x1p-100};
}

// Plain doubles for u: its relative error stays under 2^-50.7.
VASTREL_KERNEL Bounded atanQuick(Pair y0) noexcept {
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

VASTREL_KERNEL Bounded atanKernel(Pair y0) noexcept {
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
VASTREL_KERNEL bool atanPositive(Pair y, double& out) noexcept {
    return finish(atanQuick(y), out) || finish(atanKernel(y), out);
}

// pi - v for a double-double v in [0, pi/2].
VASTREL_KERNEL bool piMinus(Pair y, double& out) noexcept {
    Bounded b = atanQuick(y);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) b = atanKernel(y);
        Pair w = dd::fastTwoSum(tables::kPi.hi, -b.value.hi);
        w.lo = w.lo + (tables::kPi.lo - b.value.lo);
        if (finish({w, b.err + magnitude(w.hi) * 0x1p-100}, out)) return true;
    }
    return false;
}

// The square root of a positive double-double.
VASTREL_KERNEL Pair sqrtPair(Pair d) noexcept {
    double const s = fmath::sqrt(d.hi);
    Pair const sq = dd::twoProd(s, s);
    return dd::fastTwoSum(s, (((d.hi - sq.hi) - sq.lo) + d.lo) / (s + s));
}

// sqrt(1 - x^2) as a double-double for |x| below 1.
VASTREL_KERNEL Pair cofactor(double x) noexcept {
    Pair const p = dd::twoProd(x, x);
    Pair d = dd::twoSum(1.0, -p.hi);
    d = dd::fastTwoSum(d.hi, d.lo - p.lo);
    return sqrtPair(d);
}

// x^2 + c (c is 1 or -1) as a double-double.
VASTREL_KERNEL Pair squarePlus(double x, double c) noexcept {
    Pair const p = dd::twoProd(x, x);
    Pair const d = dd::twoSum(p.hi, c);
    return dd::twoSum(d.hi, d.lo + p.lo);
}

// ln(2x) + c / x^2 for x above 2^28, the far form of asinh and acosh (the
// correction is 0 once x^2 overflows).
VASTREL_KERNEL Bounded logTwice(double x, double c) noexcept {
    Bounded b = logKernel(x);
    Pair const v = dd::twoSum(b.value.hi, tables::kLn2A);
    b.value = dd::twoSum(v.hi, v.lo + (b.value.lo + (tables::kLn2B + c / (x * x))));
    b.err = b.err + magnitude(b.value.hi) * 0x1p-100;
    return b;
}

// a scaled double-double: 2^scale (v.hi + v.lo), exact for scales this small.
VASTREL_KERNEL Bounded scaled(Bounded b, int scale) noexcept {
    double const f = power2(scale);
    return {{b.value.hi * f, b.value.lo * f}, b.err * f};
}

// a / (b.hi + b.lo) as a double-double.
VASTREL_KERNEL Pair divide(double a, Pair b) noexcept {
    double const q = a / b.hi;
    Pair const m = dd::twoProd(q, b.hi);
    return dd::fastTwoSum(q, (((a - m.hi) - m.lo) - q * b.lo) / b.hi);
}

// The quick phase of e^z for a double-double z known within zErr, |z|
// below 709: plain doubles, z = k ln2/1024 + r, e^z = 2^(k/1024) (1 + r +
// r^2/2 + ... + r^5/120).
VASTREL_KERNEL bool expQuick(Pair z, double zErr, double& out) noexcept {
    double const kd = (z.hi * tables::k1024ByLn2 + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    int const scale = static_cast<int>(k >> 10);
    if (scale < -1021) return false;
    double const r = ((z.hi - kd * tables::kLn2By1024A) - kd * tables::kLn2By1024BC) + z.lo;
    double const p = r + (r * r) * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0))));
    tables::Pair const& t = tables::kExp2[static_cast<std::size_t>(k & 1023)];
    // r is within 2^-63.4; the products and sums add under 2^-62 of
    // 2^(j/1024), and the test rounds lo -/+ err once more.
    double v = 0;
    if (!dd::roundOnce(t.hi, t.lo + t.hi * p, t.hi * (0x1p-59 + zErr * 1.01), v)) return false;
    out = v * power2(scale);
    return true;
}

// Double-double products and sums (relative error near 2^-104).
VASTREL_KERNEL Pair mul(Pair a, Pair b) noexcept {
    Pair const p = dd::twoProd(a.hi, b.hi);
    return dd::fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

VASTREL_KERNEL Pair add(Pair a, Pair b) noexcept {
    Pair const s = dd::twoSum(a.hi, b.hi);
    return dd::fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

VASTREL_KERNEL Pair div(Pair a, Pair b) noexcept {
    double const q = a.hi / b.hi;
    Pair const p = dd::twoProd(q, b.hi);
    return dd::fastTwoSum(q, (((a.hi - p.hi) - p.lo) + a.lo - q * b.lo) / b.hi);
}

// erf |x| for |x| at most 1 from its Taylor series: the small terms in
// plain doubles, the first six in double-double.
VASTREL_KERNEL Bounded erfSmall(double a) noexcept {
    Pair const z = dd::twoProd(a, a);
    double tail = tables::kErfSeries[27].hi;
    for (std::size_t k = 26; k >= 6; --k) tail = tables::kErfSeries[k].hi + z.hi * tail;
    Pair acc{tail, 0.0};
    for (std::size_t k = 6; k-- > 0;) {
        tables::Pair const& c = tables::kErfSeries[k];
        acc = add({c.hi, c.lo}, mul(z, acc));
    }
    Pair const v = mul(mul(acc, {tables::kTwoBySqrtPi.hi, tables::kTwoBySqrtPi.lo}), {a, 0.0});
    // The plain tail (below 2^-13 z^6) is within 2^-65 of the sum, at
    // least 0.74.
    return {v, magnitude(v.hi) * 0x1p-62};
}

// erf a for 1 < a < 6 through the series of positive terms
// erf a = 2/sqrt(pi) e^-a^2 sum of (2a^2)^n a / (2n + 1)!!.
VASTREL_KERNEL bool erfMiddle(double a, Bounded& out) noexcept {
    Pair const z = dd::twoProd(a, a);
    Pair const twoZ{z.hi * 2.0, z.lo * 2.0};
    Pair term{a, 0.0};
    Pair sum = term;
    for (int n = 1; n < 400; ++n) {
        term = mul(term, twoZ);
        term = div(term, {static_cast<double>(2 * n + 1), 0.0});
        sum = add(sum, term);
        if (term.hi < sum.hi * 0x1p-110) break;
    }
    Bounded e;
    int scale = 0;
    if (!expKernel({-z.hi, -z.lo}, e, scale)) return false;
    Pair const f = mul(e.value, {tables::kTwoBySqrtPi.hi * power2(scale), tables::kTwoBySqrtPi.lo * power2(scale)});
    Pair const v = mul(f, sum);
    // e^-z carries 2^-70; several hundred double-double steps add 2^-95.
    out = {v, magnitude(v.hi) * 0x1p-68};
    return true;
}

// erfc a for 9 <= a < 26 from the asymptotic series
// e^-a^2 / (a sqrt(pi)) sum of (-1)^n (2n - 1)!! / (2a^2)^n, whose terms
// fall below 2^-110 long before they start to grow.
VASTREL_KERNEL bool erfcLarge(double a, Bounded& out, int& scale) noexcept {
    Pair const z = dd::twoProd(a, a);
    Pair const w = div({1.0, 0.0}, {z.hi * 2.0, z.lo * 2.0});
    Pair term{1.0, 0.0};
    Pair sum = term;
    double last = 1.0;
    for (int n = 1; n < 200; ++n) {
        term = mul(term, w);
        Pair const k = dd::twoProd(term.hi, -static_cast<double>(2 * n - 1));
        term = dd::fastTwoSum(k.hi, k.lo - term.lo * static_cast<double>(2 * n - 1));
        sum = add(sum, term);
        last = magnitude(term.hi);
        if (last < 0x1p-110) break;
    }
    if (!(last < 0x1p-100)) return false;
    Bounded e;
    if (!expKernel({-z.hi, -z.lo}, e, scale)) return false;
    Pair const f = mul(e.value, {tables::kOneBySqrtPi.hi, tables::kOneBySqrtPi.lo});
    Pair const v = div(mul(f, sum), {a, 0.0});
    out = {v, magnitude(v.hi) * 0x1p-68};
    return true;
}

// A double-double times a double.
VASTREL_KERNEL Pair times(Pair a, double b) noexcept {
    Pair const p = dd::twoProd(a.hi, b);
    return dd::fastTwoSum(p.hi, p.lo + a.lo * b);
}

// erfc a for 2 < a < 26 from Laplace's continued fraction
// erfc a = e^-a^2 / sqrt(pi) / (a + (1/2)/(a + (2/2)/(a + (3/2)/(a + ...)))).
// Its elements are positive, so the convergents A_n/B_n (Wallis) close in
// on the value from both sides in turn: two in a row bound the error.
VASTREL_KERNEL bool erfcFraction(double a, Bounded& out, int& scale) noexcept {
    Pair aPrev{1.0, 0.0};
    Pair aCur{a, 0.0};
    Pair bPrev{0.0, 0.0};
    Pair bCur{1.0, 0.0};
    Pair last = aCur;
    double gap = 1.0;
    int n = 1;
    for (; n < 2000; ++n) {
        double const an = 0.5 * static_cast<double>(n);
        Pair const aNext = add(times(aCur, a), times(aPrev, an));
        Pair const bNext = add(times(bCur, a), times(bPrev, an));
        aPrev = aCur;
        aCur = aNext;
        bPrev = bCur;
        bCur = bNext;
        if (bCur.hi > 0x1p500) {
            // Same ratios, smaller numbers.
            aPrev = {aPrev.hi * 0x1p-500, aPrev.lo * 0x1p-500};
            aCur = {aCur.hi * 0x1p-500, aCur.lo * 0x1p-500};
            bPrev = {bPrev.hi * 0x1p-500, bPrev.lo * 0x1p-500};
            bCur = {bCur.hi * 0x1p-500, bCur.lo * 0x1p-500};
        }
        if (n % 4 == 0) {
            Pair const k = div(aCur, bCur);
            Pair const d = add(k, {-last.hi, -last.lo});
            last = k;
            gap = magnitude(d.hi);
            if (gap < k.hi * 0x1p-106) break;
        }
    }
    if (!(gap < last.hi * 0x1p-100)) return false;
    Pair const z = dd::twoProd(a, a);
    Bounded e;
    if (!expKernel({-z.hi, -z.lo}, e, scale)) return false;
    Pair const v = div(mul(e.value, {tables::kOneBySqrtPi.hi, tables::kOneBySqrtPi.lo}), last);
    // e^-z carries 2^-70; the fraction its gap and 2^-90 of rounding.
    double const relative = 0x1p-70 + gap / last.hi + 0x1p-90;
    out = {v, magnitude(v.hi) * relative * 1.01};
    return true;
}

// ln gamma(x) for 2^-60 < x < 2^1000 as a double-double: Stirling's series
// at y = x + n of 12 or more (20 terms leave under 2^-97), less
// ln(x (x + 1) ... (x + n - 1)).
VASTREL_KERNEL Bounded lgammaPositive(Pair x) noexcept {
    Pair y = x;
    Pair product{1.0, 0.0};
    bool const shifted = x.hi < 12.0;
    while (y.hi < 12.0) {
        product = mul(product, y);
        y = add(y, {1.0, 0.0});
    }
    Bounded const l = logPair(y);
    Pair const half = add(y, {-0.5, 0.0});
    Pair t = add(mul(half, l.value), {-y.hi, -y.lo});
    t = add(t, {tables::kHalfLnTwoPi.hi, tables::kHalfLnTwoPi.lo});
    // The series' first term 1/(12 y) in double-double, the rest (below
    // 2^-19) in plain doubles.
    Pair const w = div({1.0, 0.0}, y);
    double const w2 = w.hi * w.hi;
    double acc = tables::kStirling[19];
    for (std::size_t k = 19; k-- > 1;) acc = tables::kStirling[k] + w2 * acc;
    double const rest = (w.hi * w2) * acc;
    t = add(t, div({1.0, 0.0}, times(y, 12.0)));
    t = add(t, {rest, 0.0});
    double err = half.hi * l.err * 1.01 + magnitude(rest) * 0x1p-49 + 0x1p-96 * (magnitude(t.hi) + y.hi * 8.0);
    if (shifted) {
        Bounded const lp = logPair(product);
        t = add(t, {-lp.value.hi, -lp.value.lo});
        err = err + lp.err + 0x1p-96 * magnitude(lp.value.hi);
    }
    return {t, err};
}

// asin s for a double-double s in [0, 1/2]: the Taylor polynomial at the
// nearest j/128, its first two terms in double-double.
VASTREL_KERNEL Bounded asinTable(Pair s) noexcept {
    double const jd = (s.hi * 128.0 + kShifter) - kShifter;
    auto const& c = tables::kAsin[static_cast<std::size_t>(jd)];
    double const t = s.hi - jd / 128.0;  // exact
    double const tt = t + s.lo;
    double const tail =
        (tt * tt) *
        (c[4] + tt * (c[5] + tt * (c[6] + tt * (c[7] + tt * (c[8] + tt * (c[9] + tt * (c[10] + tt * (c[11] + tt * c[12]))))))));
    Pair const p = dd::twoProd(c[2], t);
    Pair v = dd::fastTwoSum(c[0], p.hi);
    v.lo = v.lo + (p.lo + ((c[1] + c[3] * t) + (c[2] * s.lo + tail)));
    // The tail's roundings; t^11 c11 is below 2^-80.
    return {dd::fastTwoSum(v.hi, v.lo), magnitude(tail) * 0x1p-49 + magnitude(v.hi) * 0x1p-100 + 0x1p-1000};
}

// The quick phase's e^x unrounded, |x| below 709: the value (hi + lo)
// times 2^scale is within 2^-61 of it (lo's own rounding included).
VASTREL_KERNEL Pair expQuickValue(double x) noexcept {
    double const kd = (x * tables::k1024ByLn2 + kShifter) - kShifter;
    auto const k = static_cast<std::int64_t>(kd);
    double const r = (x - kd * tables::kLn2By1024A) - kd * tables::kLn2By1024BC;
    double const p = r + (r * r) * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0))));
    tables::Pair const& t = tables::kExp2[static_cast<std::size_t>(k & 1023)];
    double const f = power2(static_cast<int>(k >> 10));
    return {t.hi * f, (t.lo + t.hi * p) * f};
}

#undef VASTREL_KERNEL

}  // namespace

void setEnabled(bool on) noexcept { gEnabled.store(on, std::memory_order_relaxed); }
bool enabled() noexcept { return gEnabled.load(std::memory_order_relaxed); }

bool exp(double x, double& out) noexcept {
    if (!enabled() || !(x > -746.0 && x < 709.0)) return false;
    if (expQuick({x, 0.0}, 0.0, out)) return true;
    Bounded b;
    int s = 0;
    return expKernel(x, b, s) && finishScaled(b, s, out);
}

bool log(double x, double& out) noexcept {
    if (!enabled()) return false;
    if (magnitude(x - 1.0) >= 0x1p-9 && finish(logQuick(x), out)) return true;
    return finish(logKernel(x), out);
}

bool log1p(double x, double& out) noexcept {
    if (!enabled()) return false;
    if (magnitude(x) < 0x1p-9) return finish(log1pSmall(x), out);
    Pair const u = dd::twoSum(1.0, x);
    Bounded b = logQuick(u.hi);
    if (magnitude(u.hi - 1.0) < 0x1p-9) b = logKernel(u.hi);
    // ln(hi + lo) = ln hi + lo/hi within (lo/hi)^2 / 2.
    b.value = dd::fastTwoSum(b.value.hi, b.value.lo + u.lo / u.hi);
    b.err = b.err + 0x1p-100;
    return finish(b, out);
}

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

}  // namespace vastrel::script::py::fmath::fast

namespace vastrel::script::py::fmath::fast {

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

// asin |x| for 1/2 < |x| < 1 is pi/2 - 2 asin(sqrt((1 - |x|) / 2)), whose
// argument is at most 1/2 (1 - |x| and the halving are exact).
inline Bounded asinHalf(double a) noexcept { return asinTable(sqrtPair({(1.0 - a) * 0.5, 0.0})); }

bool asin(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a > 0x1p-60 && a < 1.0)) return false;
    Bounded b;
    if (a <= 0.5) {
        b = asinTable({a, 0.0});
    } else {
        Bounded const w = asinHalf(a);
        Pair const v = dd::fastTwoSum(tables::kHalfPi.hi, -2.0 * w.value.hi);
        b = {{v.hi, v.lo + (tables::kHalfPi.lo - 2.0 * w.value.lo)}, 2.0 * w.err + 0x1p-100};
    }
    if (!finish(b, out) && !atanPositive(divide(a, cofactor(a)), out)) return false;
    if (x < 0) out = -out;
    return true;
}

bool acos(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < 1.0)) return false;
    // Near 0, acos x = pi/2 - x within x^3/6.
    if (a <= 0x1p-60) return finish({{tables::kHalfPi.hi, tables::kHalfPi.lo - x}, 0x1p-110}, out);
    {
        Bounded b;
        if (a <= 0.5) {
            // pi/2 - asin x, at least pi/3.
            Bounded const w = asinTable({a, 0.0});
            double const sign = x < 0 ? -1.0 : 1.0;
            Pair const v = dd::fastTwoSum(tables::kHalfPi.hi, -sign * w.value.hi);
            b = {{v.hi, v.lo + (tables::kHalfPi.lo - sign * w.value.lo)}, w.err + 0x1p-100};
        } else if (x > 0) {
            // 2 asin(sqrt((1 - x) / 2)).
            Bounded const w = asinHalf(a);
            b = {{2.0 * w.value.hi, 2.0 * w.value.lo}, 2.0 * w.err};
        } else {
            // pi - 2 asin(sqrt((1 + x) / 2)), at least 2 pi/3.
            Bounded const w = asinHalf(a);
            Pair const v = dd::fastTwoSum(tables::kPi.hi, -2.0 * w.value.hi);
            b = {{v.hi, v.lo + (tables::kPi.lo - 2.0 * w.value.lo)}, 2.0 * w.err + 0x1p-100};
        }
        if (finish(b, out)) return true;
    }
    // acos x = atan(sqrt(1 - x^2) / x), or pi minus that below 0.
    Pair const c = cofactor(a);
    double const q = c.hi / a;
    Pair const m = dd::twoProd(q, a);
    Pair const ratio = dd::fastTwoSum(q, (((c.hi - m.hi) - m.lo) + c.lo) / a);
    return x > 0 ? atanPositive(ratio, out) : piMinus(ratio, out);
}

bool expm1(double x, double& out) noexcept {
    if (!enabled()) return false;
    double const a = magnitude(x);
    if (a >= 0.35 && a < 40.0) {
        // e^x - 1 loses at most a factor 3.4 of the quick phase's accuracy.
        Pair const e = expQuickValue(x);
        Pair const v = dd::twoSum(e.hi, -1.0);
        if (finish({{v.hi, v.lo + e.lo}, e.hi * 0x1p-59}, out)) return true;
    }
    Bounded b;
    return expm1Kernel({x, 0.0}, b) && finish(b, out);
}

bool sinh(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled()) return false;
    if (a >= 1.0 && a < 40.0) {
        // (e^a - e^-a) / 2, at most a factor 1.4 below e^a.
        Pair const up = expQuickValue(a);
        Pair const down = expQuickValue(-a);
        Pair const d = dd::fastTwoSum(up.hi, -down.hi);
        if (finish({{d.hi * 0.5, (d.lo + (up.lo - down.lo)) * 0.5}, up.hi * 0x1p-59}, out)) {
            if (x < 0) out = -out;
            return true;
        }
    }
    Bounded v;
    if (a < 40.0) {
        // (e^a - 1) - (e^-a - 1): two terms of one sign, no cancellation.
        Bounded up;
        Bounded down;
        if (!expm1Kernel({a, 0.0}, up) || !expm1Kernel({-a, 0.0}, down)) return false;
        Pair const s = dd::twoSum(up.value.hi, -down.value.hi);
        Pair const w = dd::fastTwoSum(s.hi, s.lo + (up.value.lo - down.value.lo));
        v = {{w.hi * 0.5, w.lo * 0.5}, (up.err + down.err) * 0.5 + magnitude(w.hi) * 0x1p-100};
    } else {
        // e^-a is below 2^-115 of e^a.
        int scale = 0;
        if (!(a < 709.0) || !expKernel(a, v, scale)) return false;
        v = scaled(v, scale - 1);
        v.err = v.err + magnitude(v.value.hi) * 0x1p-100;
    }
    if (!finish(v, out)) return false;
    if (x < 0) out = -out;
    return true;
}

bool cosh(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < 709.0)) return false;
    {
        Pair const e = expQuickValue(a);
        Pair const down = a < 40.0 ? expQuickValue(-a) : Pair{0.0, 0.0};
        Pair const s = dd::fastTwoSum(e.hi, down.hi);
        if (finish({{s.hi * 0.5, (s.lo + (e.lo + down.lo)) * 0.5}, e.hi * 0x1p-60 + 0x1p-1000}, out)) return true;
    }
    Bounded up;
    int scale = 0;
    if (!expKernel(a, up, scale)) return false;
    up = scaled(up, scale - 1);
    if (a < 40.0) {
        Bounded down;
        if (!expKernel(-a, down, scale)) return false;
        down = scaled(down, scale - 1);
        Pair const s = dd::twoSum(up.value.hi, down.value.hi);
        up = {dd::fastTwoSum(s.hi, s.lo + (up.value.lo + down.value.lo)), up.err + down.err};
    }
    up.err = up.err + magnitude(up.value.hi) * 0x1p-100;
    return finish(up, out);
}

bool tanh(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < 40.0)) return false;
    if (a >= 1.0) {
        // (e^a - e^-a) / (e^a + e^-a), each part within 2^-60 of e^a.
        Pair const up = expQuickValue(a);
        Pair const down = expQuickValue(-a);
        Pair n = dd::fastTwoSum(up.hi, -down.hi);
        Pair d = dd::fastTwoSum(up.hi, down.hi);
        n = dd::fastTwoSum(n.hi, n.lo + (up.lo - down.lo));
        d = dd::fastTwoSum(d.hi, d.lo + (up.lo + down.lo));
        double const q = n.hi / d.hi;
        Pair const p = dd::twoProd(q, d.hi);
        double const rest = (((n.hi - p.hi) - p.lo) + n.lo - q * d.lo) / d.hi;
        if (finish({{q, rest}, 0x1p-57}, out)) {
            if (x < 0) out = -out;
            return true;
        }
    }
    // tanh a = m / (m + 2) with m = e^(2a) - 1.
    Bounded m;
    if (!expm1Kernel({a + a, 0.0}, m)) return false;
    Pair const d0 = dd::twoSum(m.value.hi, 2.0);
    Pair const d = dd::fastTwoSum(d0.hi, d0.lo + m.value.lo);
    double const q = m.value.hi / d.hi;
    Pair const p = dd::twoProd(q, d.hi);
    Pair const v = dd::fastTwoSum(q, (((m.value.hi - p.hi) - p.lo) + m.value.lo - q * d.lo) / d.hi);
    double const relative = m.err / magnitude(m.value.hi) + m.err / d.hi + 0x1p-100;
    if (!finish({v, magnitude(q) * relative * 1.01}, out)) return false;
    if (x < 0) out = -out;
    return true;
}

namespace {

// ln w for a double-double w at least 2^-9 away from 1, from the quick
// logarithm of its head (within 2^-65) and lo/hi.
bool logPairQuick(Pair w, double factor, double& out) noexcept {
    if (!(magnitude(w.hi - 1.0) >= 0x1p-9)) return false;
    Bounded b = logQuick(w.hi);
    Pair const v = dd::fastTwoSum(b.value.hi, b.value.lo + w.lo / w.hi);
    return finish({{v.hi * factor, v.lo * factor}, (b.err + 0x1p-100) * factor}, out);
}

}  // namespace

bool asinh(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < fromBits(0x7FF0000000000000ULL))) return false;
    Bounded b;
    if (a > 0x1p28) {
        b = logTwice(a, 0.25);
    } else {
        // ln(a + sqrt(a^2 + 1)).
        Pair const s = sqrtPair(squarePlus(a, 1.0));
        Pair const w0 = dd::twoSum(a, s.hi);
        Pair const w = dd::fastTwoSum(w0.hi, w0.lo + s.lo);
        if (logPairQuick(w, 1.0, out)) {
            if (x < 0) out = -out;
            return true;
        }
        b = logPair(w);
    }
    if (!finish(b, out)) return false;
    if (x < 0) out = -out;
    return true;
}

bool acosh(double x, double& out) noexcept {
    if (!enabled() || !(x > 1.0 && x < fromBits(0x7FF0000000000000ULL))) return false;
    if (x > 0x1p28) return finish(logTwice(x, -0.25), out);
    // ln(x + sqrt(x^2 - 1)); x^2 - 1 is exact as a double-double.
    Pair const s = sqrtPair(squarePlus(x, -1.0));
    Pair const w0 = dd::twoSum(x, s.hi);
    Pair const w = dd::fastTwoSum(w0.hi, w0.lo + s.lo);
    return logPairQuick(w, 1.0, out) || finish(logPair(w), out);
}

bool atanh(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < 1.0)) return false;
    // ln((1 + a) / (1 - a)) / 2.
    Pair const n = dd::twoSum(1.0, a);
    Pair const d = dd::twoSum(1.0, -a);
    double const q = n.hi / d.hi;
    Pair const p = dd::twoProd(q, d.hi);
    Pair const ratio = dd::fastTwoSum(q, (((n.hi - p.hi) - p.lo) + n.lo - q * d.lo) / d.hi);
    if (logPairQuick(ratio, 0.5, out)) {
        if (x < 0) out = -out;
        return true;
    }
    Bounded b = logPair(ratio);
    b = {{b.value.hi * 0.5, b.value.lo * 0.5}, b.err * 0.5 + magnitude(b.value.hi) * 0x1p-100};
    if (!finish(b, out)) return false;
    if (x < 0) out = -out;
    return true;
}

bool pow(double x, double y, double& out) noexcept {
    if (!enabled() || !(x > 0.0)) return false;
    // Quick phase: the plain-double logarithm (within 2^-65) and
    // exponential; y ln x itself as a double-double.
    if (magnitude(x - 1.0) >= 0x1p-9) {
        Bounded const q = logQuick(x);
        Pair const l = dd::fastTwoSum(q.value.hi, q.value.lo);
        Pair const p = dd::twoProd(y, l.hi);
        Pair const z = dd::fastTwoSum(p.hi, p.lo + y * l.lo);
        if (magnitude(z.hi) < 708.0 &&
            expQuick(z, magnitude(y) * q.err + magnitude(z.hi) * 0x1p-100, out))
            return true;
    }
    // e^(y ln x) with y ln x as a double-double.
    Bounded const l = logKernel(x);
    Pair const p = dd::twoProd(y, l.value.hi);
    Pair const z = dd::fastTwoSum(p.hi, p.lo + y * l.value.lo);
    if (z.hi < -746.0 || z.hi > 710.0) {
        // Below half the least subnormal, or above the largest double.
        out = z.hi < 0 ? 0.0 : fromBits(0x7FF0000000000000ULL);
        return true;
    }
    double const zErr = magnitude(y) * l.err + magnitude(z.hi) * 0x1p-100;
    Bounded e;
    int scale = 0;
    if (!expKernel(z, e, scale)) return false;
    // e^(z + d) = e^z (1 + d + ...).
    e.err = e.err + e.value.hi * zErr * 1.01;
    return finishScaled(e, scale, out);
}

bool erf(double x, double& out) noexcept {
    double const a = magnitude(x);
    // Far below 1 the products' low parts would be subnormal.
    if (!enabled() || !(a < 6.0 && a > 0x1p-960)) return false;
    Bounded b;
    if (a <= 1.0) {
        b = erfSmall(a);
    } else if (!erfMiddle(a, b)) {
        return false;
    }
    if (!finish(b, out)) return false;
    if (x < 0) out = -out;
    return true;
}

bool erfc(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled()) return false;
    Bounded b;
    if (x > 2.0 && x < 27.5) {
        int scale = 0;
        if (!(x >= 9.0 ? erfcLarge(x, b, scale) : erfcFraction(x, b, scale))) return false;
        return finishScaled(b, scale, out);
    }
    // 1 -/+ erf |x|, where that loses few bits: erfc 2 is above 2^-8.
    if (!(x <= 2.0 && a < 6.0)) return false;
    if (a <= 1.0) {
        b = erfSmall(a);
    } else if (!erfMiddle(a, b)) {
        return false;
    }
    Pair const s = dd::twoSum(1.0, x < 0 ? b.value.hi : -b.value.hi);
    Pair const v = dd::fastTwoSum(s.hi, s.lo + (x < 0 ? b.value.lo : -b.value.lo));
    return finish({v, b.err + magnitude(v.hi) * 0x1p-100}, out);
}

namespace {

// For a negative non-integral x above -2^52: ln |gamma(x)| by the
// reflection ln pi - ln |sin(pi x)| - ln gamma(1 - x), and the sign of
// gamma(x), that of sin(pi x).
bool lgammaNegative(double x, Bounded& out, bool& negative) noexcept {
    // x = 2n + y, y = q/2 + u with |u| at most 1/4, all exact.
    double const y = x - 2.0 * fmath::roundEven(x * 0.5);
    double const q = fmath::roundEven(2.0 * y);
    double const u = y - 0.5 * q;
    Pair const p = dd::twoProd(tables::kPi.hi, u);
    Pair const t = dd::fastTwoSum(p.hi, p.lo + tables::kPi.lo * u);
    Bounded s;
    Bounded c;
    sinCosReduced(static_cast<std::int64_t>(q), t, magnitude(t.hi) * 0x1p-100, s, c);
    if (s.value.hi == 0.0) return false;
    negative = s.value.hi < 0;
    Pair const magnitudeS = negative ? Pair{-s.value.hi, -s.value.lo} : s.value;
    Bounded const ls = logPair(magnitudeS);
    Bounded const lg = lgammaPositive(dd::twoSum(1.0, -x));
    Pair v = add({tables::kLnPi.hi, tables::kLnPi.lo}, {-ls.value.hi, -ls.value.lo});
    v = add(v, {-lg.value.hi, -lg.value.lo});
    out = {v, ls.err + s.err / magnitudeS.hi * 1.01 + lg.err + magnitude(v.hi) * 0x1p-98 + 0x1p-100};
    return true;
}

}  // namespace

bool lgamma(double x, double& out) noexcept {
    if (!enabled()) return false;
    if (x > 0x1p-60 && x < 0x1p1000) return finish(lgammaPositive({x, 0.0}), out);
    Bounded b;
    bool negative = false;
    return x < -0x1p-60 && x > -0x1p52 && lgammaNegative(x, b, negative) && finish(b, out);
}

bool gamma(double x, double& out) noexcept {
    if (!enabled()) return false;
    Bounded l;
    bool negative = false;
    if (x > 0x1p-60 && x < 171.7) {
        l = lgammaPositive({x, 0.0});
    } else if (!(x < -0x1p-60 && x > -190.0 && lgammaNegative(x, l, negative))) {
        return false;
    }
    Bounded e;
    int scale = 0;
    if (!expKernel(l.value, e, scale)) return false;
    if (negative) e.value = {-e.value.hi, -e.value.lo};
    // e^(l + d) = e^l (1 + d + ...).
    e.err = e.err + e.value.hi * l.err * 1.01;
    return finishScaled(e, scale, out);
}

}  // namespace vastrel::script::py::fmath::fast
