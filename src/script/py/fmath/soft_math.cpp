// Transcendental functions in fixed point on exact integers: the argument is
// taken exactly, the series are summed with hundreds of guard bits, and the
// result is rounded once, so that the last bit never depends on the
// compiler, the optimiser or the processor.
#include "script/py/fmath/soft_math.h"

#include "script/py/bignum.h"
#include "script/py/fmath/exact.h"

#include <bit>
#include <cstdint>

namespace vastrel::script::py::fmath {
namespace {

using bignum::Big;

// Working precision of the series, in fraction bits.
constexpr std::uint64_t kBits = 320;
// Precision of pi for reducing arguments up to the largest double.
constexpr std::uint64_t kPiBits = 1400;

Big unit(std::uint64_t bits) { return bignum::shiftLeft(bignum::fromInt64(1), bits); }

// Shifts right toward zero, keeping the sign.
Big shiftDown(Big a, std::uint64_t bits) {
    bool const negative = a.negative;
    a.negative = false;
    a = bignum::shiftRight(a, bits);
    a.negative = negative && !a.isZero();
    return a;
}

Big fmul(Big const& a, Big const& b, std::uint64_t bits = kBits) { return shiftDown(bignum::mul(a, b), bits); }

Big divSmall(Big a, std::uint32_t k) {
    bignum::divSmall(a.mag, k);
    bignum::fixSign(a);
    return a;
}

// a / b in fixed point, toward minus infinity.
Big fdiv(Big const& a, Big const& b, std::uint64_t bits = kBits) {
    Big q;
    Big r;
    bignum::floorDivMod(bignum::shiftLeft(a, bits), b, q, r);
    return q;
}

Big negate(Big a) {
    a.negative = !a.negative && !a.isZero();
    return a;
}

// sum of z^(2k+1) / (2k+1), with alternating signs for atan.
Big oddSeries(Big const& z, bool alternate, std::uint64_t bits) {
    Big const z2 = fmul(z, z, bits);
    Big term = z;
    Big sum = z;
    for (std::uint32_t k = 3;; k += 2) {
        term = fmul(term, z2, bits);
        Big part = divSmall(term, k);
        if (part.isZero()) break;
        if (alternate && (k % 4) == 3) part = negate(part);
        sum = bignum::add(sum, part);
    }
    return sum;
}

Big const& ln2() {
    // ln 2 = 2 atanh(1/3).
    static Big const value = [] {
        Big const s = oddSeries(divSmall(unit(kBits), 3), false, kBits);
        return bignum::add(s, s);
    }();
    return value;
}

Big const& pi() {
    // Machin: pi = 16 atan(1/5) - 4 atan(1/239).
    static Big const value = [] {
        Big const a = oddSeries(divSmall(unit(kPiBits), 5), true, kPiBits);
        Big const b = oddSeries(divSmall(unit(kPiBits), 239), true, kPiBits);
        return bignum::sub(bignum::shiftLeft(a, 4), bignum::shiftLeft(b, 2));
    }();
    return value;
}

Big const& oneMag() {
    static Big const value = bignum::fromInt64(1);
    return value;
}

// The nearest double to a fixed-point value times 2^exp2.
double toDouble(Big const& v, std::int64_t exp2, bool& overflow) {
    overflow = false;
    if (v.isZero()) return 0.0;
    double const m = bignum::ratioToDouble(v.mag, oneMag().mag, exp2 - static_cast<std::int64_t>(kBits), overflow);
    return v.negative ? -m : m;
}

double toDouble(Big const& v) {
    bool overflow = false;
    return toDouble(v, 0, overflow);
}

// A finite double exactly as mantissa * 2^exponent.
Big exactMantissa(double x, std::int32_t& exponent) {
    bignum::Decomposed const d = bignum::decompose(x);
    exponent = d.exponent;
    return bignum::fromUint64(d.mantissa, d.negative);
}

// A finite double in fixed point, toward zero below the last fraction bit.
Big toFixed(double x) {
    std::int32_t e = 0;
    Big const m = exactMantissa(x, e);
    std::int64_t const shift = static_cast<std::int64_t>(kBits) + e;
    if (shift >= 0) return bignum::shiftLeft(m, static_cast<std::uint64_t>(shift));
    return shiftDown(m, static_cast<std::uint64_t>(-shift));
}

// ln(f * 2^k) for f in fixed point within [1, 2).
Big lnParts(Big f, std::int64_t k) {
    // Keep f within [sqrt(1/2), sqrt(2)) so the series converges fast.
    Big const limit = bignum::fromUint64(0x16A09E667F3BCD00ULL);  // sqrt 2 * 2^60
    if (bignum::compare(shiftDown(f, kBits - 60), limit) >= 0) {
        f = shiftDown(f, 1);
        ++k;
    }
    Big const one = unit(kBits);
    Big const z = fdiv(bignum::sub(f, one), bignum::add(f, one));
    Big const s = oddSeries(z, false, kBits);
    return bignum::add(bignum::add(s, s), bignum::mul(ln2(), bignum::fromInt64(k)));
}

// ln of a positive fixed-point value.
Big lnFixed(Big const& y) {
    std::int64_t const k = static_cast<std::int64_t>(bignum::bitLength(y.mag)) - 1 - static_cast<std::int64_t>(kBits);
    Big const f = k >= 0 ? bignum::shiftRight(y, static_cast<std::uint64_t>(k))
                         : bignum::shiftLeft(y, static_cast<std::uint64_t>(-k));
    return lnParts(f, k);
}

// e^r for |r| below 1 in fixed point.
Big expSmall(Big const& r) {
    Big term = unit(kBits);
    Big sum = term;
    for (std::uint32_t k = 1;; ++k) {
        term = divSmall(fmul(term, r), k);
        if (term.isZero()) break;
        sum = bignum::add(sum, term);
    }
    return sum;
}

// t = n ln2 + r with |r| at most ln2 / 2; returns e^r.
Big expReduced(Big const& t, std::int64_t& n) {
    Big q;
    Big rest;
    bignum::floorDivMod(bignum::add(t, divSmall(ln2(), 2)), ln2(), q, rest);
    n = 0;
    (void)bignum::toInt64(q, n);
    return expSmall(bignum::sub(t, bignum::mul(ln2(), q)));
}

// sin and cos of r, |r| at most pi/4, in fixed point.
void sinCosSmall(Big const& r, Big& s, Big& c) {
    Big const r2 = fmul(r, r);
    Big term = r;
    s = r;
    for (std::uint32_t k = 2;; k += 2) {
        term = negate(divSmall(divSmall(fmul(term, r2), k), k + 1));
        if (term.isZero()) break;
        s = bignum::add(s, term);
    }
    term = unit(kBits);
    c = term;
    for (std::uint32_t k = 1;; k += 2) {
        term = negate(divSmall(divSmall(fmul(term, r2), k), k + 1));
        if (term.isZero()) break;
        c = bignum::add(c, term);
    }
}

// sin and cos of a finite |x| in fixed point, through x = q pi/2 + r.
void sinCos(double x, Big& s, Big& c) {
    std::int32_t e = 0;
    Big const m = exactMantissa(fabs(x), e);
    Big const big = bignum::shiftLeft(m, static_cast<std::uint64_t>(static_cast<std::int64_t>(kPiBits) + e));
    Big const halfPi = bignum::shiftRight(pi(), 1);
    Big const quarterPi = bignum::shiftRight(pi(), 2);
    Big q;
    Big rest;
    bignum::floorDivMod(bignum::add(big, quarterPi), halfPi, q, rest);
    Big const r = shiftDown(bignum::sub(rest, quarterPi), kPiBits - kBits);
    Big const quadrantBig = bignum::bitwise(bignum::BitOp::And, q, bignum::fromInt64(3));
    std::int64_t quadrant = 0;
    (void)bignum::toInt64(quadrantBig, quadrant);
    Big rs;
    Big rc;
    sinCosSmall(r, rs, rc);
    switch (quadrant) {
        case 0: s = rs; c = rc; break;
        case 1: s = rc; c = negate(rs); break;
        case 2: s = negate(rs); c = negate(rc); break;
        default: s = negate(rc); c = rs; break;
    }
}

// Below this magnitude sin, tan and the like round to their argument.
constexpr double kTiny = 0x1p-27;
constexpr double kTinier = 0x1p-60;

}  // namespace

double exp(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) return x > 0 ? x : 0.0;
    if (x > 710.0) {
        status = MathStatus::Overflow;
        return infinity();
    }
    if (x < -746.0) return 0.0;
    std::int64_t n = 0;
    Big const e = expReduced(toFixed(x), n);
    bool overflow = false;
    double const result = toDouble(e, n, overflow);
    if (overflow) status = MathStatus::Overflow;
    return result;
}

double expm1(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) return x > 0 ? x : -1.0;
    if (fabs(x) < kTinier) return x;
    if (x > 710.0) {
        status = MathStatus::Overflow;
        return infinity();
    }
    if (x < -60.0) return -1.0;  // e^x is far below half an ulp of 1
    std::int64_t n = 0;
    Big e = expReduced(toFixed(x), n);
    e = n >= 0 ? bignum::shiftLeft(e, static_cast<std::uint64_t>(n)) : shiftDown(e, static_cast<std::uint64_t>(-n));
    bool overflow = false;
    double const result = toDouble(bignum::sub(e, unit(kBits)), 0, overflow);
    if (overflow) status = MathStatus::Overflow;
    return result;
}

double log(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (x == 0.0) {
        status = MathStatus::Domain;
        return -infinity();
    }
    if (x < 0.0) {
        status = MathStatus::Domain;
        return quietNan();
    }
    if (isInf(x)) return x;
    if (x == 1.0) return 0.0;
    std::int32_t e = 0;
    Big const m = exactMantissa(x, e);
    std::int64_t const width = static_cast<std::int64_t>(bignum::bitLength(m.mag));
    Big const f = bignum::shiftLeft(m, kBits - static_cast<std::uint64_t>(width - 1));
    return toDouble(lnParts(f, e + width - 1));
}

double log1p(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (x == -1.0) {
        status = MathStatus::Domain;
        return -infinity();
    }
    if (x < -1.0) {
        status = MathStatus::Domain;
        return quietNan();
    }
    if (isInf(x)) return x;
    if (fabs(x) < kTinier) return x;
    return toDouble(lnFixed(bignum::add(unit(kBits), toFixed(x))));
}

double log2(double x, MathStatus& status) {
    if (x > 0.0 && isFinite(x)) {
        bignum::Decomposed const d = bignum::decompose(x);
        if (d.mantissa == 1) {
            status = MathStatus::Ok;
            return static_cast<double>(d.exponent);
        }
    }
    double const l = log(x, status);
    return status == MathStatus::Ok && isFinite(l) ? l / 0.6931471805599453 : l;
}

double log10(double x, MathStatus& status) {
    double power = 1.0;
    for (int k = 0; k <= 22; ++k) {
        if (x == power) {
            status = MathStatus::Ok;
            return static_cast<double>(k);
        }
        power *= 10.0;  // exact up to 1e22
    }
    double const l = log(x, status);
    return status == MathStatus::Ok && isFinite(l) ? l / 2.302585092994046 : l;
}

double sin(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) {
        status = MathStatus::Domain;
        return quietNan();
    }
    if (fabs(x) < kTiny) return x;
    Big s;
    Big c;
    sinCos(x, s, c);
    double const r = toDouble(s);
    return x < 0 ? -r : r;
}

double cos(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) {
        status = MathStatus::Domain;
        return quietNan();
    }
    Big s;
    Big c;
    sinCos(x, s, c);
    return toDouble(c);
}

double tan(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) {
        status = MathStatus::Domain;
        return quietNan();
    }
    if (fabs(x) < kTiny) return x;
    Big s;
    Big c;
    sinCos(x, s, c);
    double const r = toDouble(fdiv(s, c));
    return x < 0 ? -r : r;
}

}  // namespace vastrel::script::py::fmath
