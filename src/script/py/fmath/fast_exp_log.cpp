// Quick paths of exp, log and the functions built on them: expm1, the
// hyperbolic functions and their inverses, pow. Each tries a plain-double
// phase, then the double-double kernel, and hands over to the exact path
// when neither settles the rounding.
#include "script/py/fmath/fast_paths.h"

#include "script/py/fmath/fast_kernels.h"

namespace vastrel::script::py::fmath::fast {

using namespace detail;

namespace {

// ln w for a double-double w at least 2^-9 away from 1, from the quick
// logarithm of its head (within 2^-65) and lo/hi.
bool logPairQuick(Pair w, double factor, double& out) noexcept {
    if (!(magnitude(w.hi - 1.0) >= 0x1p-9)) return false;
    Bounded b = logQuick(w.hi);
    Pair const v = dd::fastTwoSum(b.value.hi, b.value.lo + w.lo / w.hi);
    return finish({{v.hi * factor, v.lo * factor}, (b.err + 0x1p-100) * factor}, out);
}

// ln(2x) plus a power series c in u = 1/x^2, for x of 64 or more: the far
// form of asinh and acosh, without a square root. ln x comes from the quick
// logarithm (within 2^-65); the series (at most 2^-14) in plain doubles is
// good to a few ulps of itself, and its first dropped term is below 2^-80.
bool logTwiceQuick(double x, std::array<double, 6> const& c, double& out) noexcept {
    double const u = 1.0 / (x * x);  // 0 once x^2 overflows
    double const series = u * (c[0] + u * (c[1] + u * (c[2] + u * (c[3] + u * (c[4] + u * c[5])))));
    Bounded const l = logQuick(x);
    Pair const v = dd::twoSum(l.value.hi, tables::kLn2A);
    double const lo = v.lo + (l.value.lo + (tables::kLn2B + series));
    return finish({{v.hi, lo}, l.err + magnitude(series) * 0x1p-50 + 0x1p-80 + magnitude(v.hi) * 0x1p-100}, out);
}

}  // namespace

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

bool asinh(double x, double& out) noexcept {
    double const a = magnitude(x);
    if (!enabled() || !(a < fromBits(0x7FF0000000000000ULL))) return false;
    if (a >= 64.0 && logTwiceQuick(a, tables::kAsinhSeries, out)) {
        // asinh is odd; the sign by its bit spares a branch on a random sign.
        out = fmath::copysign(out, x);
        return true;
    }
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
    if (x >= 64.0 && logTwiceQuick(x, tables::kAcoshSeries, out)) return true;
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

}  // namespace vastrel::script::py::fmath::fast
