// Quick paths of the trigonometric functions and their inverses: sin, cos
// and tan from the reduction by pi/2 and values at multiples of 1/512; atan
// from breakpoints at j/256; asin and acos from Taylor tables at j/256
// (fast_asin.h), else through atan.
#include "script/py/fmath/fast_paths.h"

#include "script/py/fmath/fast_asin.h"
#include "script/py/fmath/fast_kernels.h"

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
    if (asinByTable(x, out)) return true;
    double const a = magnitude(x);
    if (!enabled() || !(a > 0x1p-60 && a < 1.0) || !atanPositive(divide(a, cofactor(a)), out)) return false;
    out = fmath::copysign(out, x);
    return true;
}

bool acos(double x, double& out) noexcept {
    if (acosByTable(x, out)) return true;
    double const a = magnitude(x);
    if (!enabled() || !(a > 0x1p-60 && a < 1.0)) return false;
    // acos x = atan(sqrt(1 - x^2) / x), or pi minus that below 0.
    Pair const c = cofactor(a);
    double const q = c.hi / a;
    Pair const m = dd::twoProd(q, a);
    Pair const ratio = dd::fastTwoSum(q, (((c.hi - m.hi) - m.lo) + c.lo) / a);
    return x > 0 ? atanPositive(ratio, out) : piMinus(ratio, out);
}

}  // namespace vastrel::script::py::fmath::fast
