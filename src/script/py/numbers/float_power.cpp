// Powers of floats in fixed point.
#include "script/py/numbers/float_power.h"

#include "script/py/numbers/bignum.h"

#include <bit>
#include <cstdint>

namespace vastrel::script::py {
namespace {

using bignum::Big;

constexpr std::uint64_t kBits = 256;

Big one() { return bignum::shiftLeft(bignum::fromInt64(1), kBits); }

Big fmul(Big const& a, Big const& b) {
    Big p = bignum::mul(a, b);
    bool const negative = p.negative;
    p.negative = false;
    p = bignum::shiftRight(p, kBits);
    p.negative = negative && !p.isZero();
    return p;
}

// a / k toward zero, for a small positive k.
Big divSmall(Big a, std::uint32_t k) {
    bignum::divSmall(a.mag, k);
    bignum::fixSign(a);
    return a;
}

// a / b in fixed point, both positive.
Big fdiv(Big const& a, Big const& b) {
    Big q;
    Big r;
    bignum::floorDivMod(bignum::shiftLeft(a, kBits), b, q, r);
    return q;
}

// 2 atanh(z) = ln((1 + z) / (1 - z)) for a small z in fixed point.
Big twiceAtanh(Big const& z) {
    Big const z2 = fmul(z, z);
    Big term = z;
    Big sum = z;
    for (std::uint32_t k = 3; k < 400; k += 2) {
        term = fmul(term, z2);
        Big const part = divSmall(term, k);
        if (part.isZero()) break;
        sum = bignum::add(sum, part);
    }
    return bignum::add(sum, sum);
}

Big const& ln2() {
    // z = 1/3.
    static Big const value = twiceAtanh(divSmall(one(), 3));
    return value;
}

// e^r for |r| below 1 in fixed point.
Big expSmall(Big const& r) {
    Big term = one();
    Big sum = one();
    for (std::uint32_t k = 1; k < 400; ++k) {
        term = divSmall(fmul(term, r), k);
        if (term.isZero()) break;
        sum = bignum::add(sum, term);
    }
    return sum;
}

}  // namespace

double positivePower(double x, double y, bool& overflow) {
    overflow = false;
    bignum::Decomposed const dx = bignum::decompose(x);
    bignum::Decomposed const dy = bignum::decompose(y);
    // x = f * 2^k with f in [1, 2).
    std::int64_t const width = std::bit_width(dx.mantissa);
    std::int64_t const k = dx.exponent + width - 1;
    Big const f = bignum::shiftLeft(bignum::fromUint64(dx.mantissa), kBits - static_cast<std::uint64_t>(width - 1));
    Big const z = fdiv(bignum::sub(f, one()), bignum::add(f, one()));
    Big lnx = bignum::add(twiceAtanh(z), bignum::mul(ln2(), bignum::fromInt64(k)));
    // t = y * ln x, with y = my * 2^ey exactly.
    Big t = bignum::mul(lnx, bignum::fromUint64(dy.mantissa, dy.negative));
    if (dy.exponent >= 0) {
        if (dy.exponent > 64) {
            bool const up = !t.isZero() && !t.negative;
            overflow = up;
            return up ? __builtin_inf() : 0.0;
        }
        t = bignum::shiftLeft(t, static_cast<std::uint64_t>(dy.exponent));
    } else {
        bool const negative = t.negative;
        t.negative = false;
        t = bignum::shiftRight(t, static_cast<std::uint64_t>(-dy.exponent));
        t.negative = negative && !t.isZero();
    }
    // Far outside the range of doubles.
    Big const limit = bignum::shiftLeft(bignum::fromInt64(760), kBits);
    if (bignum::compare(t, limit) > 0) {
        overflow = true;
        return __builtin_inf();
    }
    Big negLimit = limit;
    negLimit.negative = true;
    if (bignum::compare(t, negLimit) < 0) return 0.0;
    // t = n ln2 + r with |r| at most ln2 / 2.
    Big q;
    Big rest;
    bignum::floorDivMod(bignum::add(t, divSmall(ln2(), 2)), ln2(), q, rest);
    std::int64_t n = 0;
    (void)bignum::toInt64(q, n);
    Big const r = bignum::sub(t, bignum::mul(ln2(), q));
    Big const e = expSmall(r);
    return bignum::ratioToDouble(e.mag, one().mag, n, overflow);
}

}  // namespace vastrel::script::py
