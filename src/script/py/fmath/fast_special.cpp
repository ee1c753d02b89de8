// Quick paths of erf, erfc, gamma and lgamma in double-double: erf from its
// Taylor series and the series of positive terms, erfc from erf, Laplace's
// continued fraction or the asymptotic series, lgamma from Stirling's series
// (with the reflection for negative arguments) and gamma as its exponential.
#include "script/py/fmath/fast_paths.h"

#include "script/py/fmath/fast_kernels.h"

namespace vastrel::script::py::fmath::fast {

using namespace detail;

namespace {

// A row of the Taylor tables of erf and erfcx at t = x - c (exact): c0 + c1 t
// + c2 t^2 with pairs and exact products, the rest in plain doubles in
// pairs of terms (Estrin's scheme), so that the chain of dependent steps
// stays short.
using TaylorRow = std::array<double, 17>;

VASTREL_FMATH_KERNEL Bounded taylorRow(TaylorRow const& c, double t) noexcept {
    double const t2 = t * t;
    double const t4 = t2 * t2;
    double const q = ((c[6] + t * c[7]) + t2 * (c[8] + t * c[9])) +
                     t4 * (((c[10] + t * c[11]) + t2 * (c[12] + t * c[13])) + t4 * c[14]);
    double const tail = (t2 * t) * q;
    Pair const square = dd::twoProd(t, t);
    Pair const p1 = dd::twoProd(c[2], t);
    Pair const p2 = dd::twoProd(c[4], square.hi);
    // |c1 t| is at most |c0| (or c0 is 0), c2 t^2 far below both.
    Pair const s = dd::fastTwoSum(c[0], p1.hi);
    Pair const u = dd::fastTwoSum(s.hi, p2.hi);
    double const small = (c[1] + c[3] * t) + ((c[4] * square.lo + c[5] * square.hi) + tail);
    Pair const v = dd::fastTwoSum(u.hi, u.lo + ((s.lo + (p1.lo + p2.lo)) + small));
    double const a = magnitude(t);
    return {v, c[15] + c[16] * (a * a * a) + magnitude(v.hi) * 0x1p-100};
}

// erf a for 0 <= a < 1 from the table at j/32.
VASTREL_FMATH_KERNEL Bounded erfTable(double a) noexcept {
    double const jd = (a * 32.0 + kShifter) - kShifter;
    return taylorRow(tables::kErf[static_cast<std::size_t>(jd)], a - jd * (1.0 / 32.0));
}

// e^(-a^2) erfcx(a) = erfc a for 1 <= a < 32 as 2^scale (value), value
// near [1, 2) within its bound, from the quick exponential (2^-60) or the
// double-double one (2^-70): erf needs no more than the quick one, erfc
// falls back to the other when the quick one leaves the rounding open.
VASTREL_FMATH_KERNEL bool erfcTable(double a, bool quickExp, Bounded& out, int& scale) noexcept {
    std::uint64_t const cell = bitsOf(a) >> 47;  // exponent and the first 5 bits
    double const c = fromBits((cell << 47) | (1ULL << 46));
    Bounded const h = taylorRow(tables::kErfcx[static_cast<std::size_t>(cell - (1023ULL << 5))], a - c);
    Pair const z = dd::twoProd(a, a);
    Bounded e;
    if (quickExp) {
        e.value = expQuickPair({-z.hi, -z.lo}, scale);
        e.err = e.value.hi * 0x1p-60;
    } else if (!expKernel({-z.hi, -z.lo}, e, scale)) {
        return false;
    }
    Pair const v = mul(e.value, h.value);
    out = {v, (e.err * h.value.hi + e.value.hi * h.err) * 1.01 + v.hi * 0x1p-100};
    return true;
}

// whole - erfc a for 1 <= a < 6: erf a for a whole of 1, erfc -a for 2.
VASTREL_FMATH_KERNEL bool erfcFrom(double a, double whole, double& out) noexcept {
    Bounded b;
    int scale = 0;
    if (!erfcTable(a, true, b, scale)) return false;
    b = scaled(b, scale);
    Pair const v = dd::fastTwoSum(whole, -b.value.hi);
    return finish({{v.hi, v.lo - b.value.lo}, b.err + 0x1p-100}, out);
}

// erf |x| for |x| at most 1 from its Taylor series: the small terms in
// plain doubles, the first six in double-double.
VASTREL_FMATH_KERNEL Bounded erfSmall(double a) noexcept {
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
VASTREL_FMATH_KERNEL bool erfMiddle(double a, Bounded& out) noexcept {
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
VASTREL_FMATH_KERNEL bool erfcLarge(double a, Bounded& out, int& scale) noexcept {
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

// erfc a for 2 < a < 26 from Laplace's continued fraction
// erfc a = e^-a^2 / sqrt(pi) / (a + (1/2)/(a + (2/2)/(a + (3/2)/(a + ...)))).
// Its elements are positive, so the convergents A_n/B_n (Wallis) close in
// on the value from both sides in turn: two in a row bound the error.
VASTREL_FMATH_KERNEL bool erfcFraction(double a, Bounded& out, int& scale) noexcept {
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
VASTREL_FMATH_KERNEL Bounded lgammaPositive(Pair x) noexcept {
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

// ln gamma(x) for 12 <= x < 2^52 in plain doubles around one exact product:
// (x - 1/2) ln x - x + ln(2 pi)/2 + Stirling's series, ln x from the quick
// logarithm (within 2^-65), x - 1/2 exact. The series, at most 1/144, in
// plain doubles (8 ulps of it); its first dropped term is below 2^-70 with
// ten terms from 12 on and six from 40 on.
VASTREL_FMATH_KERNEL Bounded lgammaQuick(double x) noexcept {
    Bounded const l = logQuick(x);
    double const h = x - 0.5;
    Pair const p = dd::twoProd(h, l.value.hi);
    double const w = 1.0 / x;
    double const w2 = w * w;
    double series = 0.0;
    if (x >= 40.0) {
        series = tables::kStirling[5];
        for (std::size_t k = 5; k-- > 0;) series = tables::kStirling[k] + w2 * series;
    } else {
        series = tables::kStirling[9];
        for (std::size_t k = 9; k-- > 0;) series = tables::kStirling[k] + w2 * series;
    }
    series = series * w;
    // (x - 1/2) ln x exceeds x by at least 16 from 12 on.
    Pair const d = dd::fastTwoSum(p.hi, -x);
    Pair const t = dd::fastTwoSum(d.hi, tables::kHalfLnTwoPi.hi);
    double const lo = t.lo + (d.lo + ((p.lo + h * l.value.lo) + (tables::kHalfLnTwoPi.lo + series)));
    Pair const v = dd::fastTwoSum(t.hi, lo);
    return {v, h * l.err * 1.01 + series * 0x1p-50 + 0x1p-70 + v.hi * 0x1p-98};
}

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

bool erf(double x, double& out) noexcept {
    double const a = magnitude(x);
    // Far below 1 the products' low parts would be subnormal.
    if (!enabled() || !(a < 6.0 && a > 0x1p-960)) return false;
    if (a < 1.0 ? finish(erfTable(a), out) : erfcFrom(a, 1.0, out)) {
        if (x < 0) out = -out;
        return true;
    }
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
    if (x >= 1.0 && x < 27.5) {
        Bounded t;
        int scale = 0;
        if (erfcTable(x, true, t, scale) && finishScaled(t, scale, out)) return true;
        if (erfcTable(x, false, t, scale) && finishScaled(t, scale, out)) return true;
    } else if (x <= -1.0 && x > -6.0) {
        if (erfcFrom(a, 2.0, out)) return true;
    } else if (a < 1.0 && a > 0x1p-960) {
        // 1 -/+ erf |x|.
        Bounded const e = erfTable(a);
        Pair const s = dd::fastTwoSum(1.0, x < 0 ? e.value.hi : -e.value.hi);
        if (finish({{s.hi, s.lo + (x < 0 ? e.value.lo : -e.value.lo)}, e.err + 0x1p-100}, out)) return true;
    }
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

bool lgamma(double x, double& out) noexcept {
    if (!enabled()) return false;
    if (x >= 12.0 && x < 0x1p52 && finish(lgammaQuick(x), out)) return true;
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
