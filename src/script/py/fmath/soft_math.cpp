// Transcendental functions in fixed point on exact integers: the argument is
// taken exactly, the series are summed with hundreds of guard bits, and the
// result is rounded once, so that the last bit never depends on the
// compiler, the optimiser or the processor.
#include "script/py/fmath/soft_math.h"

#include "script/py/numbers/bignum.h"
#include "script/py/fmath/exact.h"
#include "script/py/fmath/fast_asin.h"
#include "script/py/fmath/fast_paths.h"
#include "script/py/numbers/float_power.h"
#include "script/py/fmath/stirling_table.h"

#include <array>
#include <bit>
#include <cstdint>

namespace vastrel::script::py::fmath {
namespace {

using bignum::Big;

// Working precision of the series, in fraction bits.
constexpr std::uint64_t kBits = 320;
// Precision of pi for reducing arguments up to the largest double.
constexpr std::uint64_t kPiBits = 1600;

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
    if (double fast = 0; fast::exp(x, fast)) return fast;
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
    if (double fast = 0; fast::expm1(x, fast)) return fast;
    std::int64_t n = 0;
    Big e = expReduced(toFixed(x), n);
    e = n >= 0 ? bignum::shiftLeft(e, static_cast<std::uint64_t>(n)) : shiftDown(e, static_cast<std::uint64_t>(-n));
    bool overflow = false;
    double const result = toDouble(bignum::sub(e, unit(kBits)), 0, overflow);
    if (overflow) status = MathStatus::Overflow;
    return result;
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double logExact(double x) {
    std::int32_t e = 0;
    Big const m = exactMantissa(x, e);
    std::int64_t const width = static_cast<std::int64_t>(bignum::bitLength(m.mag));
    Big const f = bignum::shiftLeft(m, kBits - static_cast<std::uint64_t>(width - 1));
    return toDouble(lnParts(f, e + width - 1));
}

// ln x for a positive finite x, which is never a domain error; log2 and
// log10 call it directly, so that their quotient need not wait for a status.
double logPositive(double x) {
    if (x == 1.0) return 0.0;
    if (double fast = 0; fast::log(x, fast)) return fast;
    return logExact(x);
}

bool positiveFinite(double x) { return x > 0.0 && isFinite(x); }

}  // namespace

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
    return logPositive(x);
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
    if (double fast = 0; fast::log1p(x, fast)) return fast;
    return toDouble(lnFixed(bignum::add(unit(kBits), toFixed(x))));
}

double log2(double x, MathStatus& status) {
    // A power of two has no fraction bits (a normal one) or a single bit
    // (a subnormal one); the bit test spares every other argument the
    // frexp.
    auto const b = std::bit_cast<std::uint64_t>(x);
    bool const normalPower = (b & 0x000FFFFFFFFFFFFFULL) == 0;
    bool const subnormalPower = b < 0x0010000000000000ULL && (b & (b - 1)) == 0;
    if (!positiveFinite(x)) return log(x, status);
    status = MathStatus::Ok;
    if (normalPower || subnormalPower) {
        int e = 0;
        if (frexp(x, e) == 0.5) return static_cast<double>(e - 1);
    }
    return logPositive(x) / 0.6931471805599453;
}

double log10(double x, MathStatus& status) {
    static constexpr std::array<double, 23> kPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // No two powers of ten share a binary exponent, so the exponent alone
    // names the one power x may be.
    static constexpr std::array<signed char, 74> kPowerAt = [] {
        std::array<signed char, 74> at{};
        at.fill(-1);
        for (std::size_t k = 0; k < kPowers.size(); ++k)
            at[(std::bit_cast<std::uint64_t>(kPowers[k]) >> 52) - 1023] = static_cast<signed char>(k);
        return at;
    }();
    if (x >= 1.0 && x <= 1e22) {
        int const k = kPowerAt[(std::bit_cast<std::uint64_t>(x) >> 52) - 1023];
        if (k >= 0 && x == kPowers[static_cast<std::size_t>(k)]) {
            status = MathStatus::Ok;
            return static_cast<double>(k);
        }
    }
    if (!positiveFinite(x)) return log(x, status);
    status = MathStatus::Ok;
    return logPositive(x) / 2.302585092994046;
}

double sin(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) {
        status = MathStatus::Domain;
        return quietNan();
    }
    if (fabs(x) < kTiny) return x;
    if (double fast = 0; fast::sin(x, fast)) return fast;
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
    if (double fast = 0; fast::cos(x, fast)) return fast;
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
    if (double fast = 0; fast::tan(x, fast)) return fast;
    Big s;
    Big c;
    sinCos(x, s, c);
    double const r = toDouble(fdiv(s, c));
    return x < 0 ? -r : r;
}

}  // namespace vastrel::script::py::fmath

// --- Inverse and hyperbolic functions ----------------------------------------

namespace vastrel::script::py::fmath {
namespace {

// floor(sqrt(n)) by Newton's method from a power of two above the root.
Big isqrt(Big const& n) {
    if (n.isZero()) return n;
    Big x = bignum::shiftLeft(bignum::fromInt64(1), (bignum::bitLength(n.mag) + 1) / 2 + 1);
    for (;;) {
        Big q;
        Big r;
        bignum::floorDivMod(n, x, q, r);
        Big const y = bignum::shiftRight(bignum::add(x, q), 1);
        if (bignum::compare(y, x) >= 0) return x;
        x = y;
    }
}

Big fsqrt(Big const& v) { return isqrt(bignum::shiftLeft(v, kBits)); }

Big const& halfPi() {
    static Big const value = shiftDown(pi(), kPiBits - kBits + 1);
    return value;
}

// atan of z in [0, 1] in fixed point: three halvings
// atan z = 2 atan(z / (1 + sqrt(1 + z^2))) bring z below 0.1.
Big atanUnit(Big z) {
    Big const one = unit(kBits);
    for (int i = 0; i < 3; ++i) z = fdiv(z, bignum::add(one, fsqrt(bignum::add(one, fmul(z, z)))));
    return bignum::shiftLeft(oddSeries(z, true, kBits), 3);
}

// atan(a / b) for a, b >= 0 in fixed point, not both 0.
Big atanRatio(Big const& a, Big const& b) {
    if (bignum::compare(a, b) <= 0) return atanUnit(fdiv(a, b));
    return bignum::sub(halfPi(), atanUnit(fdiv(b, a)));
}

// e^x as a fixed-point value (exact integer scaling); |x| below 711.
Big expFixed(double x) {
    std::int64_t n = 0;
    Big const e = expReduced(toFixed(x), n);
    return n >= 0 ? bignum::shiftLeft(e, static_cast<std::uint64_t>(n)) : shiftDown(e, static_cast<std::uint64_t>(-n));
}

double finish(Big const& v, MathStatus& status) {
    bool overflow = false;
    double const r = toDouble(v, 0, overflow);
    if (overflow) status = MathStatus::Overflow;
    return r;
}

double domainError(MathStatus& status) {
    status = MathStatus::Domain;
    return quietNan();
}

bool isIntegral(double y) { return isFinite(y) && trunc(y) == y; }
bool isOddIntegral(double y) { return isIntegral(y) && fabs(y) < 0x1p53 && fmod(y, 2.0) != 0.0; }

}  // namespace

double atan(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) return copysign(toDouble(halfPi()), x);
    if (fabs(x) < kTiny) return x;
    if (double fast = 0; fast::atan(x, fast)) return fast;
    double const r = toDouble(atanRatio(toFixed(fabs(x)), unit(kBits)));
    return copysign(r, x);
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double atan2Exact(double y, double x) {
    Big const& hp = halfPi();
    double const halfPiD = toDouble(hp);
    double const piD = toDouble(bignum::add(hp, hp));
    if (isInf(y)) {
        if (isInf(x)) return copysign(x > 0 ? toDouble(shiftDown(hp, 1)) : toDouble(bignum::add(hp, shiftDown(hp, 1))), y);
        return copysign(halfPiD, y);
    }
    if (isInf(x)) return x > 0 ? copysign(0.0, y) : copysign(piD, y);
    if (y == 0.0) {
        if (x > 0 || (x == 0.0 && std::bit_cast<std::uint64_t>(x) == 0)) return y;
        return copysign(piD, y);
    }
    if (x == 0.0) return copysign(halfPiD, y);
    // Exact mantissas brought to a common scale.
    std::int32_t ey = 0;
    std::int32_t ex = 0;
    Big a = exactMantissa(fabs(y), ey);
    Big b = exactMantissa(fabs(x), ex);
    if (x > 0 && ey - ex + static_cast<std::int32_t>(bignum::bitLength(a.mag)) - static_cast<std::int32_t>(bignum::bitLength(b.mag)) < -70) {
        // atan of a ratio this small rounds as the ratio does.
        return y / x;
    }
    if (ey >= ex) {
        a = bignum::shiftLeft(a, static_cast<std::uint64_t>(ey - ex));
    } else {
        b = bignum::shiftLeft(b, static_cast<std::uint64_t>(ex - ey));
    }
    Big theta = atanRatio(a, b);
    if (x < 0) theta = bignum::sub(bignum::add(hp, hp), theta);
    return copysign(toDouble(theta), y);
}

}  // namespace

double atan2(double y, double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x) || isNan(y)) return isNan(y) ? y : x;
    if (double fast = 0; isFinite(x) && isFinite(y) && x != 0.0 && y != 0.0 && fast::atan2(y, x, fast)) return fast;
    return atan2Exact(y, x);
}

namespace {

// The exact paths, out of line: their big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double asinExact(double x) {
    Big const a = toFixed(fabs(x));
    Big const c = fsqrt(bignum::sub(unit(kBits), fmul(a, a)));
    return copysign(toDouble(atanRatio(a, c)), x);
}

[[gnu::noinline]] double acosExact(double x) {
    Big const a = toFixed(fabs(x));
    Big const c = fsqrt(bignum::sub(unit(kBits), fmul(a, a)));
    // acos x = atan(sqrt(1 - x^2) / x), and pi minus that below 0.
    Big theta = a.isZero() ? halfPi() : atanRatio(c, a);
    if (x < 0) theta = bignum::sub(bignum::shiftLeft(halfPi(), 1), theta);
    return toDouble(theta);
}

// What the table path leaves: the atan form, NaN, the domain, the tiny
// arguments and the exact path, out of line so that the usual argument's
// path keeps its result in a register and needs no stack frame.
[[gnu::noinline]] double asinRest(double x, MathStatus& status) {
    if (double fast = 0; fast::asin(x, fast)) return fast;
    if (isNan(x)) return x;
    if (!(fabs(x) <= 1.0)) return domainError(status);
    if (fabs(x) < kTiny) return x;
    return asinExact(x);
}

[[gnu::noinline]] double acosRest(double x, MathStatus& status) {
    if (double fast = 0; fast::acos(x, fast)) return fast;
    if (isNan(x)) return x;
    if (!(fabs(x) <= 1.0)) return domainError(status);
    return acosExact(x);
}

}  // namespace

// The table path first, inline: it declines NaN and every |x| from 1 on, so
// the usual argument pays for no call and no test twice. Where it takes an
// argument below the tiny bound, the result is x all the same.
double asin(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (double fast = 0; fast::detail::asinByTable(x, fast)) return fast;
    return asinRest(x, status);
}

double acos(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (double fast = 0; fast::detail::acosByTable(x, fast)) return fast;
    return acosRest(x, status);
}

double sinh(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x) || isInf(x) || fabs(x) < kTiny) return x;
    if (fabs(x) > 711.0) {
        status = MathStatus::Overflow;
        return copysign(infinity(), x);
    }
    if (double fast = 0; fast::sinh(x, fast)) return fast;
    Big const e = expFixed(fabs(x));
    Big const inverse = fdiv(unit(kBits), e);
    return copysign(finish(shiftDown(bignum::sub(e, inverse), 1), status), x);
}

double cosh(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) return infinity();
    if (fabs(x) > 711.0) {
        status = MathStatus::Overflow;
        return infinity();
    }
    if (double fast = 0; fast::cosh(x, fast)) return fast;
    Big const e = expFixed(fabs(x));
    Big const inverse = fdiv(unit(kBits), e);
    return finish(shiftDown(bignum::add(e, inverse), 1), status);
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double tanhExact(double x) {
    Big const e = expFixed(fabs(x));
    Big const inverse = fdiv(unit(kBits), e);
    return copysign(toDouble(fdiv(bignum::sub(e, inverse), bignum::add(e, inverse))), x);
}

}  // namespace

double tanh(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x) || fabs(x) < kTiny) return x;
    if (fabs(x) > 40.0) return copysign(1.0, x);
    if (double fast = 0; fast::tanh(x, fast)) return fast;
    return tanhExact(x);
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double asinhExact(double x) {
    Big const a = toFixed(fabs(x));
    Big const root = fsqrt(bignum::add(fmul(a, a), unit(kBits)));
    return copysign(toDouble(lnFixed(bignum::add(a, root))), x);
}

}  // namespace

double asinh(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x) || isInf(x) || fabs(x) < kTiny) return x;
    if (double fast = 0; fast::asinh(x, fast)) return fast;
    return asinhExact(x);
}

double acosh(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (!(x >= 1.0)) return domainError(status);
    if (isInf(x)) return x;
    if (x == 1.0) return 0.0;
    if (double fast = 0; fast::acosh(x, fast)) return fast;
    Big const a = toFixed(x);
    Big const root = fsqrt(bignum::sub(fmul(a, a), unit(kBits)));
    return toDouble(lnFixed(bignum::add(a, root)));
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double atanhExact(double x) {
    Big const a = toFixed(fabs(x));
    Big const one = unit(kBits);
    Big const l = lnFixed(fdiv(bignum::add(one, a), bignum::sub(one, a)));
    return copysign(toDouble(shiftDown(l, 1)), x);
}

}  // namespace

double atanh(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x) || fabs(x) < kTiny) return x;
    if (fabs(x) == 1.0) {
        status = MathStatus::Domain;
        return copysign(infinity(), x);
    }
    if (!(fabs(x) < 1.0)) return domainError(status);
    if (double fast = 0; fast::atanh(x, fast)) return fast;
    return atanhExact(x);
}

namespace {

// x ** y for a positive finite x and a finite nonzero y.
double finitePower(double x, double y, MathStatus& status) {
    bool overflow = false;
    double r = 0;
    if (fast::pow(x, y, r)) {
        overflow = isInf(r);
    } else {
        r = positivePower(x, y, overflow);
    }
    if (overflow) status = MathStatus::Overflow;
    return r;
}

}  // namespace

double pow(double x, double y, MathStatus& status) {
    status = MathStatus::Ok;
    if (y == 0.0 || x == 1.0) return 1.0;
    if (isNan(x) || isNan(y)) return isNan(x) ? x : y;
    if (isInf(y)) {
        double const ax = fabs(x);
        if (ax == 1.0) return 1.0;
        return (y > 0) == (ax > 1.0) ? infinity() : 0.0;
    }
    // The common case needs no look at y's parity.
    if (x > 0.0 && isFinite(x)) return finitePower(x, y, status);
    bool const odd = isOddIntegral(y);
    if (isInf(x)) {
        if (x > 0) return y > 0 ? infinity() : 0.0;
        if (y > 0) return odd ? x : infinity();
        return odd ? -0.0 : 0.0;
    }
    if (x == 0.0) {
        if (y < 0) {
            status = MathStatus::Domain;
            return odd ? copysign(infinity(), x) : infinity();
        }
        return odd ? x : 0.0;
    }
    if (x < 0 && !isIntegral(y)) return domainError(status);
    double const r = finitePower(fabs(x), y, status);
    return x < 0 && odd ? -r : r;
}

}  // namespace vastrel::script::py::fmath

// --- Error function and gamma ------------------------------------------------

namespace vastrel::script::py::fmath {
namespace {

// pi in fixed point with `bits` fraction bits (at most kPiBits).
Big piAt(std::uint64_t bits) { return shiftDown(pi(), kPiBits - bits); }

// erf(x) = (2 / sqrt pi) x S(x^2), S(t) = sum (-t)^n / (n! (2n + 1)).
// Returns (2 / sqrt pi) S(x^2) in fixed point with `bits` fraction bits;
// the caller multiplies by the exact x, so tiny arguments keep every bit.
Big erfFactor(double x, std::uint64_t bits) {
    std::int32_t e = 0;
    Big const m = exactMantissa(fabs(x), e);
    Big const m2 = bignum::mul(m, m);
    std::int64_t const shift = static_cast<std::int64_t>(bits) + 2 * static_cast<std::int64_t>(e);
    Big const t = shift >= 0 ? bignum::shiftLeft(m2, static_cast<std::uint64_t>(shift))
                             : shiftDown(m2, static_cast<std::uint64_t>(-shift));
    Big term = unit(bits);
    Big sum = term;
    for (std::uint32_t n = 1;; ++n) {
        term = negate(divSmall(fmul(term, t, bits), n));
        if (term.isZero()) break;
        Big const part = divSmall(term, 2 * n + 1);
        sum = bignum::add(sum, part);
    }
    Big const one = unit(bits);
    Big const rootPi = isqrt(bignum::shiftLeft(piAt(bits), bits));
    Big const c = fdiv(bignum::shiftLeft(one, 1), rootPi, bits);
    return fmul(c, sum, bits);
}

// Bits enough to survive the cancellation of the series at x.
std::uint64_t erfBits(double x) { return kBits + 64 + static_cast<std::uint64_t>(x * x * 1.4427) ; }

// erf(|x|) in fixed point with `bits` fraction bits, for |x| at most 28.
Big erfFixed(double x, std::uint64_t bits) {
    std::int32_t e = 0;
    Big const m = exactMantissa(fabs(x), e);
    Big const f = bignum::mul(erfFactor(x, bits), m);
    return e >= 0 ? bignum::shiftLeft(f, static_cast<std::uint64_t>(e)) : shiftDown(f, static_cast<std::uint64_t>(-e));
}

double toDoubleAt(Big const& v, std::uint64_t bits, std::int64_t exp2, bool& overflow) {
    overflow = false;
    if (v.isZero()) return 0.0;
    double const m = bignum::ratioToDouble(v.mag, oneMag().mag, exp2 - static_cast<std::int64_t>(bits), overflow);
    return v.negative ? -m : m;
}

Big const& stirlingCoefficient(std::size_t k, Big& denominator) {
    // B2k / (2k (2k - 1)) as a fraction, parsed once.
    static std::array<std::pair<Big, Big>, kBernoulli.size()> const table = [] {
        std::array<std::pair<Big, Big>, kBernoulli.size()> out;
        for (std::size_t i = 0; i < kBernoulli.size(); ++i) {
            std::string_view n = kBernoulli[i].numerator;
            bool const negative = n.front() == '-';
            if (negative) n.remove_prefix(1);
            std::uint64_t const twoK = 2 * (i + 1);
            out[i].first = bignum::fromDigits(n, 10, negative);
            out[i].second = bignum::mul(bignum::fromDigits(kBernoulli[i].denominator, 10, false),
                                        bignum::fromUint64(twoK * (twoK - 1)));
        }
        return out;
    }();
    denominator = table[k].second;
    return table[k].first;
}

// ln gamma(x) for a positive fixed-point x of at least 2^-60, through
// Stirling's series at x + n of 100 or more.
Big lnGammaFixed(Big const& x) {
    Big const one = unit(kBits);
    Big const hundred = bignum::shiftLeft(bignum::fromInt64(100), kBits);
    Big z = x;
    Big product = one;
    bool shifted = false;
    while (bignum::compare(z, hundred) < 0) {
        product = fmul(product, z);
        z = bignum::add(z, one);
        shifted = true;
    }
    Big const lnz = lnFixed(z);
    Big const half = shiftDown(one, 1);
    Big sum = bignum::sub(fmul(bignum::sub(z, half), lnz), z);
    sum = bignum::add(sum, shiftDown(lnFixed(bignum::shiftLeft(piAt(kBits), 1)), 1));
    Big const inverse = fdiv(one, z);
    Big const inverse2 = fmul(inverse, inverse);
    Big power = inverse;
    for (std::size_t k = 0; k < kBernoulli.size(); ++k) {
        Big denominator;
        Big const& numerator = stirlingCoefficient(k, denominator);
        Big q;
        Big r;
        bignum::floorDivMod(bignum::mul(power, numerator), denominator, q, r);
        sum = bignum::add(sum, q);
        power = fmul(power, inverse2);
    }
    return shifted ? bignum::sub(sum, lnFixed(product)) : sum;
}

// sin(pi x) in fixed point for a finite x, from the exact x mod 2.
Big sinPiFixed(double x) {
    double const r = fmod(x, 2.0);  // exact, in (-2, 2)
    Big s;
    Big c;
    // r pi is worked out in fixed point: reduce through quarter turns here.
    Big const angle = fmul(toFixed(r), piAt(kBits));
    Big const hp = halfPi();
    Big q;
    Big rest;
    bignum::floorDivMod(bignum::add(angle, shiftDown(hp, 1)), hp, q, rest);
    Big const small = bignum::sub(rest, shiftDown(hp, 1));
    std::int64_t quadrant = 0;
    (void)bignum::toInt64(bignum::bitwise(bignum::BitOp::And, q, bignum::fromInt64(3)), quadrant);
    sinCosSmall(small, s, c);
    switch (quadrant) {
        case 0: return s;
        case 1: return c;
        case 2: return negate(s);
        default: return negate(c);
    }
}

}  // namespace

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double erfExact(double x) {
    std::uint64_t const bits = erfBits(x);
    std::int32_t e = 0;
    Big const m = exactMantissa(fabs(x), e);
    bool overflow = false;
    double const r = toDoubleAt(bignum::mul(erfFactor(x, bits), m), bits, e, overflow);
    return copysign(r, x);
}

}  // namespace

double erf(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (fabs(x) >= 6.0) return copysign(1.0, x);
    if (double fast = 0; fast::erf(x, fast)) return fast;
    return erfExact(x);
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double erfcExact(double x) {
    std::uint64_t const bits = erfBits(x);
    Big const one = unit(bits);
    Big const e = erfFixed(x, bits);
    bool overflow = false;
    return toDoubleAt(x < 0 ? bignum::add(one, e) : bignum::sub(one, e), bits, 0, overflow);
}

}  // namespace

double erfc(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (x >= 27.5) return 0.0;
    if (x <= -6.0) return 2.0;
    if (double fast = 0; fast::erfc(x, fast)) return fast;
    return erfcExact(x);
}

namespace {

// The exact path, out of line: its big-number locals would otherwise make
// every call pay their stack frame before the quick path is even tried.
[[gnu::noinline]] double lgammaExact(double x, MathStatus& status) {
    if (x > 0) return finish(lnGammaFixed(toFixed(x)), status);
    // Reflection: ln|gamma(x)| = ln(pi / |sin(pi x)|) - ln gamma(1 - x).
    Big s = sinPiFixed(x);
    s.negative = false;
    Big const l = bignum::sub(bignum::sub(lnFixed(piAt(kBits)), lnFixed(s)),
                              lnGammaFixed(bignum::sub(unit(kBits), toFixed(x))));
    return finish(l, status);
}

}  // namespace

double lgamma(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) return infinity();
    if (x <= 0.0 && trunc(x) == x) {
        status = MathStatus::Domain;
        return infinity();
    }
    if (x == 1.0 || x == 2.0) return 0.0;
    if (fabs(x) < kTinier) {
        double const l = log(fabs(x), status);
        return -l;
    }
    if (double fast = 0; fast::lgamma(x, fast)) return fast;
    return lgammaExact(x, status);
}

double gamma(double x, MathStatus& status) {
    status = MathStatus::Ok;
    if (isNan(x)) return x;
    if (isInf(x)) {
        if (x > 0) return x;
        return domainError(status);
    }
    if (x == 0.0) {
        status = MathStatus::Domain;
        return copysign(infinity(), x);
    }
    if (x < 0 && trunc(x) == x) return domainError(status);
    if (x > 172.0) {
        status = MathStatus::Overflow;
        return infinity();
    }
    if (fabs(x) < kTinier) {
        // gamma(x) = 1/x - Euler's constant + ..., far below half an ulp.
        double const r = 1.0 / x;
        if (isInf(r)) status = MathStatus::Overflow;
        return r;
    }
    if (x < -190.0) {
        // Far below the least double; the sign alternates between poles.
        double const half = fmod(fabs(x), 2.0);
        return (half > 1.0) ? 0.0 : -0.0;
    }
    if (double fast = 0; fast::gamma(x, fast)) return fast;
    Big t;
    bool negative = false;
    if (x > 0) {
        t = lnGammaFixed(toFixed(x));
    } else {
        Big s = sinPiFixed(x);
        negative = s.negative;
        s.negative = false;
        t = bignum::sub(bignum::sub(lnFixed(piAt(kBits)), lnFixed(s)),
                        lnGammaFixed(bignum::sub(unit(kBits), toFixed(x))));
    }
    std::int64_t n = 0;
    Big const e = expReduced(t, n);
    bool overflow = false;
    double const r = toDouble(e, n, overflow);
    if (overflow) status = MathStatus::Overflow;
    return negative ? -r : r;
}

}  // namespace vastrel::script::py::fmath
