// Exact integer arithmetic on 16-bit digits.
#include "script/py/numbers/bignum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vastrel::script::py::bignum {
namespace {

// Trims the digits and drops the sign of a zero, so callers may pass a magnitude with leading
// zeros or a sign worked out before the value was known.
Big make(bool negative, Digits mag) {
    Big b{negative, std::move(mag)};
    fixSign(b);
    return b;
}

// The two's-complement digits of `a` over `n` digits (n above its length).
Digits twos(Big const& a, std::size_t n) {
    // The spare digits above the value become 0xFFFF for a negative number, so the top bit carries
    // the sign. With n = 2, -1 goes from {1, 0} to {0xFFFF, 0xFFFF}.
    Digits d(n, 0);
    std::copy(a.mag.begin(), a.mag.end(), d.begin());
    if (!a.negative) return d;
    std::uint32_t carry = 1;
    for (auto& x : d) {
        // ~x is computed as an int with its upper bits set. Without the cut to 16 bits they would
        // spoil the carry.
        std::uint32_t const v = static_cast<std::uint32_t>(static_cast<std::uint16_t>(~x)) + carry;
        x = static_cast<std::uint16_t>(v);
        carry = v >> 16;
    }
    return d;
}

// Reads the top bit of the last digit as the sign and undoes twos(): inverting and adding one is
// its own inverse. {0xFFFF, 0xFFFF} becomes {1, 0}, which make() trims to -1.
Big fromTwos(Digits d) {
    bool const negative = !d.empty() && (d.back() & 0x8000u) != 0;
    if (negative) {
        std::uint32_t carry = 1;
        for (auto& x : d) {
            std::uint32_t const v = static_cast<std::uint32_t>(static_cast<std::uint16_t>(~x)) + carry;
            x = static_cast<std::uint16_t>(v);
            carry = v >> 16;
        }
    }
    return make(negative, std::move(d));
}

}  // namespace

// compareMag() and bitLength() judge a number by its digit count, so a leading zero digit left in
// place would give wrong answers there.
void trim(Digits& d) noexcept {
    while (!d.empty() && d.back() == 0) d.pop_back();
}

// Trimming has to come first, since a zero shows as an empty magnitude only afterwards.
void fixSign(Big& b) noexcept {
    trim(b.mag);
    if (b.mag.empty()) b.negative = false;
}

Big fromUint64(std::uint64_t n, bool negative) {
    Big b;
    b.negative = negative;
    while (n != 0) {
        b.mag.push_back(static_cast<std::uint16_t>(n));
        n >>= 16;
    }
    fixSign(b);
    return b;
}

Big fromInt64(std::int64_t n) {
    // Negating in unsigned arithmetic keeps the lowest int64 valid: it yields the magnitude 2^63,
    // where a signed negation would overflow.
    return fromUint64(n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n), n < 0);
}

bool toInt64(Big const& b, std::int64_t& out) noexcept {
    // Four digits are 64 bits. With no leading zeros, a longer magnitude cannot fit, and the
    // shifts below stay under 64. `out` is left untouched on failure.
    if (b.mag.size() > 4) return false;
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < b.mag.size(); ++i) m |= std::uint64_t{b.mag[i]} << (16 * i);
    if (b.negative) {
        // The negative side reaches one further than the positive: 2^63 itself is accepted here
        // and becomes the lowest int64.
        if (m > (std::uint64_t{1} << 63)) return false;
        out = static_cast<std::int64_t>(0 - m);
    } else {
        if (m >= (std::uint64_t{1} << 63)) return false;
        out = static_cast<std::int64_t>(m);
    }
    return true;
}

int compareMag(Digits const& a, Digits const& b) noexcept {
    // The longer magnitude is larger only because neither has leading zeros.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

int compare(Big const& a, Big const& b) noexcept {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    int const c = compareMag(a.mag, b.mag);
    // Among negatives the larger magnitude is the smaller value, so the result is turned round.
    return a.negative ? -c : c;
}

std::uint64_t bitLength(Digits const& d) noexcept {
    if (d.empty()) return 0;
    // The digits below the top one count in full, the top one by its highest set bit: {0, 1} is
    // 65536 and gives 16 + 1 = 17.
    return 16 * (d.size() - 1) + static_cast<std::uint64_t>(std::bit_width(static_cast<unsigned>(d.back())));
}

Digits addMag(Digits const& a, Digits const& b) {
    Digits const& big = a.size() >= b.size() ? a : b;
    Digits const& small = a.size() >= b.size() ? b : a;
    // One digit more than the longer operand takes the last carry; trim() removes it when unused.
    Digits r(big.size() + 1, 0);
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i + 1 < small.size(); i += 2) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        // Copies two neighbouring digits as one 32-bit number. This relies on a little-endian
        // machine, where the lower digit lands in the low half, and memcpy avoids any alignment
        // demand.
        std::memcpy(&x, &big[i], sizeof x);
        std::memcpy(&y, &small[i], sizeof y);
        std::uint64_t const v = std::uint64_t{x} + y + carry;
        auto const low = static_cast<std::uint32_t>(v);
        std::memcpy(&r[i], &low, sizeof low);
        carry = v >> 32;
    }
    // Adds the odd last digit of the shorter operand, if there is one, then runs the carry through
    // the rest of the longer one.
    for (; i < big.size(); ++i) {
        std::uint64_t const v = std::uint64_t{big[i]} + (i < small.size() ? small[i] : 0u) + carry;
        r[i] = static_cast<std::uint16_t>(v);
        carry = v >> 16;
    }
    r[big.size()] = static_cast<std::uint16_t>(carry);
    trim(r);
    return r;
}

// Needs a >= b: a borrow left after the top digit would be lost. Equal operands trim to the empty
// zero.
Digits subMag(Digits const& a, Digits const& b) {
    Digits r(a.size(), 0);
    std::uint64_t borrow = 0;
    std::size_t i = 0;
    for (; i + 1 < b.size(); i += 2) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, &a[i], sizeof x);
        std::memcpy(&y, &b[i], sizeof y);
        // A negative difference wraps round in 64 bits and sets the top bit. A difference that is
        // not negative stays below 2^32, so bit 63 is exactly the borrow.
        std::uint64_t const v = std::uint64_t{x} - y - borrow;
        auto const low = static_cast<std::uint32_t>(v);
        std::memcpy(&r[i], &low, sizeof low);
        borrow = (v >> 63) & 1;
    }
    for (; i < a.size(); ++i) {
        std::int32_t v = std::int32_t{a[i]} - (i < b.size() ? std::int32_t{b[i]} : 0) - static_cast<std::int32_t>(borrow);
        borrow = v < 0 ? 1 : 0;
        if (v < 0) v += 65536;
        r[i] = static_cast<std::uint16_t>(v);
    }
    trim(r);
    return r;
}

// Schoolbook on 32-bit limbs (pairs of digits): a quarter of the digit
// products of the 16-bit form.
Digits mulMag(Digits const& a, Digits const& b) {
    if (a.empty() || b.empty()) return {};
    if (a.size() <= 2 || b.size() <= 2) {
        // A multiplier of 32 bits: one pass over the other digits.
        Digits const& small = a.size() <= 2 ? a : b;
        Digits d = a.size() <= 2 ? b : a;
        // Empty operands have already returned, so the shorter one has one or two digits here.
        std::uint32_t const m = small.size() == 1 ? small[0] : (std::uint32_t{small[1]} << 16) | small[0];
        mulAddSmall(d, m, 0);
        return d;
    }
    // Joins digits in pairs, low one first; an odd count leaves the top half of the last limb
    // zero. {1, 2, 3} becomes {0x00020001, 3}.
    auto limbs = [](Digits const& d) {
        std::vector<std::uint32_t> l((d.size() + 1) / 2, 0);
        for (std::size_t i = 0; i < d.size(); ++i) l[i / 2] |= std::uint32_t{d[i]} << (16 * (i % 2));
        return l;
    };
    std::vector<std::uint32_t> const x = limbs(a.size() <= b.size() ? a : b);
    std::vector<std::uint32_t> const y = limbs(a.size() <= b.size() ? b : a);
    std::vector<std::uint32_t> r(x.size() + y.size(), 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::uint64_t const xi = x[i];
        if (xi == 0) continue;
        std::uint64_t carry = 0;
        std::uint32_t* out = r.data() + i;
        for (std::size_t j = 0; j < y.size(); ++j) {
            // The largest case, (2^32 - 1)^2 + 2 * (2^32 - 1), is exactly 2^64 - 1, so product,
            // old value and carry cannot overflow together.
            std::uint64_t const v = xi * y[j] + out[j] + carry;
            out[j] = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        // Earlier rows end one limb lower, so this limb is still zero and can be assigned, not
        // added to. That also makes it right to skip a zero xi.
        out[y.size()] = static_cast<std::uint32_t>(carry);
    }
    Digits d(2 * r.size(), 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        d[2 * i] = static_cast<std::uint16_t>(r[i]);
        d[2 * i + 1] = static_cast<std::uint16_t>(r[i] >> 16);
    }
    trim(d);
    return d;
}

// The addend enters as the first carry, so an empty `a` simply becomes `add`, or stays empty when
// that is zero. Nothing is trimmed here: a trimmed `a` stays so as long as m is not zero.
void mulAddSmall(Digits& a, std::uint32_t m, std::uint32_t add) {
    std::uint64_t carry = add;
    std::size_t i = 0;
    // Two digits at a time: (2^32 - 1)^2 + 2^32 - 1 still fits in 64 bits.
    for (; i + 1 < a.size(); i += 2) {
        std::uint32_t pair = 0;
        std::memcpy(&pair, &a[i], sizeof pair);
        std::uint64_t const v = std::uint64_t{pair} * m + carry;
        pair = static_cast<std::uint32_t>(v);
        std::memcpy(&a[i], &pair, sizeof pair);
        carry = v >> 32;
    }
    for (; i < a.size(); ++i) {
        std::uint64_t const v = std::uint64_t{a[i]} * m + carry;
        a[i] = static_cast<std::uint16_t>(v);
        carry = v >> 16;
    }
    // The carry may be up to 32 bits wide, so it can add two digits.
    while (carry != 0) {
        a.push_back(static_cast<std::uint16_t>(carry));
        carry >>= 16;
    }
}

std::uint32_t divSmall(Digits& a, std::uint32_t d) noexcept {
    std::uint64_t rem = 0;
    std::size_t i = a.size();
    // With an odd count the top digit is divided alone, so the rest falls into pairs. Its
    // remainder must be taken before the digit is overwritten.
    if (i % 2 != 0) {
        --i;
        rem = a[i] % d;
        a[i] = static_cast<std::uint16_t>(a[i] / d);
    }
    // Two digits at a time: the remainder is below d, so 48 bits suffice.
    while (i > 0) {
        i -= 2;
        std::uint32_t pair = 0;
        std::memcpy(&pair, &a[i], sizeof pair);
        std::uint64_t const v = (rem << 32) | pair;
        // As rem is below d, the quotient is below 2^32 and fits the pair. For 65541 / 10 the pair
        // {5, 1} becomes {6554, 0} with remainder 1.
        pair = static_cast<std::uint32_t>(v / d);
        rem = v % d;
        std::memcpy(&a[i], &pair, sizeof pair);
    }
    trim(a);
    return static_cast<std::uint32_t>(rem);
}

void divModMag(Digits const& a, Digits const& b, Digits& q, Digits& r) {
    bool exact = false;
    divideMag(a, b, q, &r, exact);
}

void divideMag(Digits const& a, Digits const& b, Digits& q, Digits* r, bool& exact) {
    if (compareMag(a, b) < 0) {
        // `q` must be a different object from `a` and `b`: it is written here while `a` is still
        // to be read.
        q.clear();
        exact = a.empty();
        if (r != nullptr) *r = a;
        return;
    }
    // One-digit divisors must leave here, because the long division below reads the divisor's
    // second digit from the top.
    if (b.size() == 1) {
        q = a;
        std::uint32_t const rem = divSmall(q, b[0]);
        exact = rem == 0;
        if (r != nullptr) {
            r->clear();
            if (rem != 0) r->push_back(static_cast<std::uint16_t>(rem));
        }
        return;
    }
    // Normalise so the divisor's top digit has its high bit set.
    int const s = std::countl_zero(static_cast<std::uint16_t>(b.back()));
    // Shifting both numbers by the same amount leaves the quotient unchanged and scales the
    // remainder by 2^s, which is undone at the end. A top digit of 0x0012 gives s = 11 and becomes
    // 0x9000.
    Digits v = shiftLeftMag(b, static_cast<std::uint64_t>(s));
    Digits u = shiftLeftMag(a, static_cast<std::uint64_t>(s));
    // shiftLeftMag() trims its result, but the loop needs exactly one digit above the length of
    // `a`, even if it is zero.
    u.resize(a.size() + 1, 0);
    std::size_t const n = v.size();
    std::size_t const m = u.size() - n - 1;
    q.assign(m + 1, 0);
    std::uint32_t const vTop = v[n - 1];
    std::uint32_t const vNext = v[n - 2];
    for (std::size_t j = m + 1; j-- > 0;) {
        // Estimates the quotient digit from the top two digits of the current remainder and the
        // divisor's top digit. With that digit's high bit set, the guess is never too small and
        // only slightly too large.
        std::uint32_t const num = (std::uint32_t{u[j + n]} << 16) | u[j + n - 1];
        std::uint32_t qhat = num / vTop;
        std::uint32_t rhat = num % vTop;
        // Tests the guess against the divisor's second digit, which leaves it at most one too
        // large. Once rhat reaches 65536 the right side is beyond 32 bits and the test can no
        // longer succeed.
        while (qhat >= 65536 || std::uint64_t{qhat} * vNext > ((std::uint64_t{rhat} << 16) | u[j + n - 2])) {
            --qhat;
            rhat += vTop;
            if (rhat >= 65536) break;
        }
        // Multiply and subtract, two digits at a time: qhat * v < 2^48, so
        // the carry stays under 2^17.
        std::int64_t borrow = 0;
        std::uint64_t carry = 0;
        std::size_t i = 0;
        for (; i + 2 <= n; i += 2) {
            std::uint32_t vPair = 0;
            std::uint32_t uPair = 0;
            std::memcpy(&vPair, v.data() + i, sizeof vPair);
            std::memcpy(&uPair, u.data() + i + j, sizeof uPair);
            std::uint64_t const p = std::uint64_t{qhat} * vPair + carry;
            carry = p >> 32;
            // A negative difference is brought back into range by adding 2^32, and the borrow
            // passes to the next pair.
            std::int64_t t = std::int64_t{uPair} - static_cast<std::int64_t>(p & 0xFFFFFFFFu) - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0) t += std::int64_t{1} << 32;
            uPair = static_cast<std::uint32_t>(t);
            std::memcpy(u.data() + i + j, &uPair, sizeof uPair);
        }
        for (; i < n; ++i) {
            std::uint64_t const p = std::uint64_t{qhat} * v[i] + carry;
            carry = p >> 16;
            std::int64_t t = std::int64_t{u[i + j]} - static_cast<std::int64_t>(p & 0xFFFFu) - borrow;
            borrow = t < 0 ? 1 : 0;
            if (t < 0) t += 65536;
            u[i + j] = static_cast<std::uint16_t>(t);
        }
        // Settles the top digit with what is left of carry and borrow. Going below zero here is
        // the sign that qhat * v was more than the remainder.
        std::int64_t t = std::int64_t{u[j + n]} - static_cast<std::int64_t>(carry) - borrow;
        bool const negative = t < 0;
        if (t < 0) t += 65536;
        u[j + n] = static_cast<std::uint16_t>(t);
        if (negative) {
            // Add back: qhat was one too large.
            --qhat;
            std::uint32_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t const sum = std::uint32_t{u[i + j]} + v[i] + c;
                u[i + j] = static_cast<std::uint16_t>(sum);
                c = sum >> 16;
            }
            // The carry from adding back cancels the borrow that made the digit wrap, so the
            // overflow dropped by the cast is intended.
            u[j + n] = static_cast<std::uint16_t>(u[j + n] + c);
        }
        q[j] = static_cast<std::uint16_t>(qhat);
    }
    trim(q);
    // What is left in the low n digits is the remainder, still scaled by 2^s.
    u.resize(n);
    trim(u);
    exact = u.empty();
    if (r != nullptr) *r = shiftRightMag(u, static_cast<std::uint64_t>(s));
}

Digits shiftLeftMag(Digits const& a, std::uint64_t bits) {
    if (a.empty()) return {};
    std::size_t const whole = static_cast<std::size_t>(bits / 16);
    unsigned const part = static_cast<unsigned>(bits % 16);
    // The extra digit receives the bits pushed out of the top one: {0x8001} shifted by 1 becomes
    // {2, 1}.
    Digits r(a.size() + whole + 1, 0);
    if (part == 0) {
        std::memcpy(r.data() + whole, a.data(), a.size() * sizeof a[0]);
    } else {
        // Four digits at a time: a group shifted left takes in the top bits
        // of the digit below it.
        std::uint16_t* out = r.data() + whole;
        std::size_t i = 0;
        for (; i + 4 <= a.size(); i += 4) {
            std::uint64_t group = 0;
            std::memcpy(&group, a.data() + i, sizeof group);
            // The lowest group has no digit below it, so zeros move in.
            std::uint64_t const below = i == 0 ? 0 : a[i - 1];
            group = (group << part) | (below >> (16 - part));
            std::memcpy(out + i, &group, sizeof group);
        }
        for (; i < a.size(); ++i)
            out[i] = static_cast<std::uint16_t>((a[i] << part) | (i == 0 ? 0 : a[i - 1] >> (16 - part)));
        out[a.size()] = static_cast<std::uint16_t>(a.back() >> (16 - part));
    }
    trim(r);
    return r;
}

Digits shiftRightMag(Digits const& a, std::uint64_t bits) {
    std::uint64_t const whole = bits / 16;
    // Compared in 64 bits before any narrowing, so a huge shift gives zero and never indexes past
    // the end.
    if (whole >= a.size()) return {};
    unsigned const part = static_cast<unsigned>(bits % 16);
    Digits r(a.size() - whole, 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        // Joins each digit with the one above, shifts the pair and keeps the low 16 bits: {2, 1}
        // shifted by 1 gives 0x10002 >> 1 = 0x8001. Bits below the result are dropped.
        std::uint32_t v = a[i + whole];
        if (i + whole + 1 < a.size()) v |= std::uint32_t{a[i + whole + 1]} << 16;
        r[i] = static_cast<std::uint16_t>(v >> part);
    }
    trim(r);
    return r;
}

// Steps by 10^4, the largest power of ten that fits one digit: for n = 6 it multiplies by 10000
// once and by 10 twice. n = 0 gives 1.
Digits powerOfTen(std::uint64_t n) {
    Digits r{1};
    for (; n >= 4; n -= 4) mulAddSmall(r, 10000, 0);
    for (; n > 0; --n) mulAddSmall(r, 10, 0);
    return r;
}

// Works in steps of four, two and one digits that hand on a single carry. The result is not
// trimmed, so out[n] may be zero: 0xFFFF + 1 gives {0, 1}, but 1 + 1 gives {2, 0}.
void addInto(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m, std::uint16_t* out) noexcept {
    std::uint64_t carry = 0;
    std::size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        unsigned __int128 const v = static_cast<unsigned __int128>(x) + y + carry;
        auto const low = static_cast<std::uint64_t>(v);
        std::memcpy(out + i, &low, sizeof low);
        carry = static_cast<std::uint64_t>(v >> 64);
    }
    for (; i + 1 < m; i += 2) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        std::uint64_t const v = std::uint64_t{x} + y + carry;
        auto const low = static_cast<std::uint32_t>(v);
        std::memcpy(out + i, &low, sizeof low);
        carry = v >> 32;
    }
    for (; i < m; ++i) {
        std::uint64_t const v = std::uint64_t{a[i]} + b[i] + carry;
        out[i] = static_cast<std::uint16_t>(v);
        carry = v >> 16;
    }
    // Beyond `b` only the carry matters; once it dies out, the remaining digits of `a` are copied
    // in one go.
    for (; carry != 0 && i < n; ++i) {
        std::uint64_t const v = std::uint64_t{a[i]} + carry;
        out[i] = static_cast<std::uint16_t>(v);
        carry = v >> 16;
    }
    if (i < n) std::memcpy(out + i, a + i, (n - i) * sizeof *a);
    out[n] = static_cast<std::uint16_t>(carry);
}

// Needs a >= b as well as n >= m, since a borrow left at the end has nowhere to go. Leading zero
// digits may remain in `out`.
void subInto(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m, std::uint16_t* out) noexcept {
    std::uint64_t borrow = 0;
    std::size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        unsigned __int128 const v = static_cast<unsigned __int128>(x) - y - borrow;
        auto const low = static_cast<std::uint64_t>(v);
        std::memcpy(out + i, &low, sizeof low);
        // As in the two-digit step, a negative difference wraps round and shows in the top bit,
        // here of 128.
        borrow = static_cast<std::uint64_t>(v >> 127);
    }
    for (; i + 1 < m; i += 2) {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        std::uint64_t const v = std::uint64_t{x} - y - borrow;
        auto const low = static_cast<std::uint32_t>(v);
        std::memcpy(out + i, &low, sizeof low);
        borrow = (v >> 63) & 1;
    }
    // Runs through the last digit of `b` and then on only while a borrow is pending.
    for (; i < m || (borrow != 0 && i < n); ++i) {
        std::int32_t v = std::int32_t{a[i]} - (i < m ? std::int32_t{b[i]} : 0) - static_cast<std::int32_t>(borrow);
        borrow = v < 0 ? 1 : 0;
        if (v < 0) v += 65536;
        out[i] = static_cast<std::uint16_t>(v);
    }
    if (i < n) std::memcpy(out + i, a + i, (n - i) * sizeof *a);
}

void mulInto(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m, std::uint16_t* out) noexcept {
    // Puts the longer operand in the inner loop, where the four-digit steps pay off most.
    if (n < m) {
        std::swap(a, b);
        std::swap(n, m);
    }
    // Rows of the shorter operand's digit pairs over the longer one. In the
    // two-digit steps (2^32 - 1)^2 + (2^32 - 1) + 2^33 still fits in 64 bits.
    for (std::size_t j = 0; j < m; j += 2) {
        // With an odd m the last row multiplies by a single digit.
        std::uint64_t const mult = j + 1 < m ? (std::uint32_t{b[j + 1]} << 16) | b[j] : b[j];
        if (mult == 0) continue;
        std::uint16_t* row = out + j;
        std::uint64_t carry = 0;
        std::size_t i = 0;
        // Four digits at a time in 128 bits: below 2^96 + 2^65, so the
        // carry stays under 2^33.
        for (; i + 4 <= n; i += 4) {
            std::uint64_t x = 0;
            std::uint64_t o = 0;
            std::memcpy(&x, a + i, sizeof x);
            // Each row adds to what earlier rows left, which is why `out` has to be zero at the
            // start.
            std::memcpy(&o, row + i, sizeof o);
            unsigned __int128 const v = static_cast<unsigned __int128>(x) * mult + o + carry;
            auto const low = static_cast<std::uint64_t>(v);
            std::memcpy(row + i, &low, sizeof low);
            carry = static_cast<std::uint64_t>(v >> 64);
        }
        for (; i + 1 < n; i += 2) {
            std::uint32_t x = 0;
            std::uint32_t o = 0;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&o, row + i, sizeof o);
            std::uint64_t const v = x * mult + o + carry;
            auto const low = static_cast<std::uint32_t>(v);
            std::memcpy(row + i, &low, sizeof low);
            carry = v >> 32;
        }
        if (i < n) {
            std::uint64_t const v = a[i] * mult + row[i] + carry;
            row[i] = static_cast<std::uint16_t>(v);
            carry = v >> 16;
            ++i;
        }
        // Adds the carry above the row digit by digit. It needs no bound, because the sum of the
        // rows so far never exceeds a * b, which fits in n + m digits.
        for (; carry != 0; ++i) {
            std::uint64_t const v = row[i] + (carry & 0xFFFFu);
            row[i] = static_cast<std::uint16_t>(v);
            carry = (carry >> 16) + (v >> 16);
        }
    }
}

// The lengths are compared first, so both arrays must come without leading zero digits.
int compareRaw(std::uint16_t const* a, std::size_t n, std::uint16_t const* b, std::size_t m) noexcept {
    if (n != m) return n < m ? -1 : 1;
    for (std::size_t i = n; i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

namespace {

// a + (-1)^bNegative * |b|.
Big addSigned(Big const& a, bool bNegative, Digits const& b) {
    // Equal signs add the magnitudes. Otherwise the smaller is taken from the larger, as subMag()
    // demands, and the larger gives the sign: 5 + (-8) becomes -(8 - 5).
    if (a.negative == bNegative) return make(a.negative, addMag(a.mag, b));
    int const c = compareMag(a.mag, b);
    if (c == 0) return {};
    if (c > 0) return make(a.negative, subMag(a.mag, b));
    return make(bNegative, subMag(b, a.mag));
}

}  // namespace

Big add(Big const& a, Big const& b) { return addSigned(a, b.negative, b.mag); }

Big sub(Big const& a, Big const& b) { return addSigned(a, !b.isZero() && !b.negative, b.mag); }

Big mul(Big const& a, Big const& b) { return make(a.negative != b.negative, mulMag(a.mag, b.mag)); }

void floorDivMod(Big const& a, Big const& b, Big& q, Big& r) {
    Digits qm;
    Digits rm;
    divModMag(a.mag, b.mag, qm, rm);
    q = make(a.negative != b.negative, std::move(qm));
    // The remainder first takes the sign of `a`, so that a = q * b + r holds for the truncated
    // quotient. `q` and `r` must not be `a` or `b`, which are still read after the assignments.
    r = make(a.negative, std::move(rm));
    // Truncated toward zero so far; Python floors, giving the remainder the
    // divisor's sign.
    if (!r.isZero() && r.negative != b.negative) {
        // Lowering q by one and adding b to r keeps that equation true: -7 by 2 goes from q = -3,
        // r = -1 to q = -4, r = 1.
        q = sub(q, fromInt64(1));
        r = add(r, b);
    }
}

Big floorDiv(Big const& a, Big const& b) {
    Digits qm;
    bool exact = false;
    divideMag(a.mag, b.mag, qm, nullptr, exact);
    // make() clears the sign of a zero quotient, so the test below looks at the operands instead:
    // 1 by -3 truncates to 0 and must become -1.
    Big q = make(a.negative != b.negative, std::move(qm));
    // A quotient of opposite signs truncated toward zero is one above the floor.
    if (!exact && a.negative != b.negative) q = sub(q, fromInt64(1));
    return q;
}

Big shiftLeft(Big const& a, std::uint64_t bits) { return make(a.negative, shiftLeftMag(a.mag, bits)); }

Big shiftRight(Big const& a, std::uint64_t bits) {
    if (!a.negative) return make(false, shiftRightMag(a.mag, bits));
    // -((|a| - 1) >> bits) - 1 rounds toward minus infinity.
    Digits m = subMag(a.mag, Digits{1});
    // For -5 >> 1, m is 4, the shift gives 2 and the result is -2 - 1 = -3. A shift past all
    // digits gives -1.
    Big r = make(false, shiftRightMag(m, bits));
    return sub(make(true, std::move(r.mag)), fromInt64(1));
}

Big bitwise(BitOp op, Big const& a, Big const& b) {
    // The extra digit keeps room for the sign. Without it, 0xFFFF & -1 would have its top bit set
    // and be read back as -1 instead of 65535.
    std::size_t const n = std::max(a.mag.size(), b.mag.size()) + 1;
    Digits x = twos(a, n);
    Digits const y = twos(b, n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (op) {
        case BitOp::And: x[i] &= y[i]; break;
        case BitOp::Or: x[i] |= y[i]; break;
        case BitOp::Xor: x[i] ^= y[i]; break;
        }
    }
    return fromTwos(std::move(x));
}

// Uses ~a = -a - 1, so 5 gives -6. For zero, make() discards the flipped sign and the result is
// -1.
Big invert(Big const& a) { return sub(make(!a.negative, a.mag), fromInt64(1)); }

std::string toText(Big const& a, unsigned base) {
    // Both loops below would write nothing for an empty magnitude.
    if (a.isZero()) return "0";
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    if (std::has_single_bit(base)) {
        unsigned const width = static_cast<unsigned>(std::countr_zero(base));
        std::uint64_t const bits = bitLength(a.mag);
        // Gathers each character bit by bit, since a group may straddle two digits, as with the 3
        // bits of base 8. The top group may be shorter.
        for (std::uint64_t at = 0; at < bits; at += width) {
            unsigned v = 0;
            for (unsigned k = 0; k < width && at + k < bits; ++k) {
                std::uint64_t const bit = at + k;
                v |= ((a.mag[bit / 16] >> (bit % 16)) & 1u) << k;
            }
            out += kDigits[v];
        }
    } else {
        // Peel off as many digits per division as fit in 16 bits.
        unsigned chunk = base;
        // For base 10 this ends with chunk = 10000 and per = 4, within the divisor limit of
        // divSmall().
        int per = 1;
        while (chunk * base <= 65535) chunk *= base, ++per;
        Digits m = a.mag;
        while (!m.empty()) {
            std::uint32_t rem = divSmall(m, chunk);
            for (int k = 0; k < per; ++k) {
                // Only the topmost chunk may drop its leading zeros; in lower chunks they are real
                // digits. 120005 yields 5, 0, 0, 0 from the first chunk and 2, 1 from the second.
                if (m.empty() && rem == 0) break;
                out += kDigits[rem % base];
                rem /= base;
            }
        }
    }
    // The text is built lowest digit first, so the sign goes on last and the reversal brings it to
    // the front.
    if (a.negative) out += '-';
    std::reverse(out.begin(), out.end());
    return out;
}

Big fromDigits(std::string_view digits, unsigned base, bool negative) {
    Digits m;
    m.reserve(digits.size() / 4 + 2);
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (char c : digits) {
        unsigned const v = c <= '9' ? static_cast<unsigned>(c - '0')
                                    : static_cast<unsigned>((c | 0x20) - 'a' + 10);
        chunk = chunk * base + v;
        // `scale` is the base raised to the number of characters held in `chunk`, which is what
        // `m` must be multiplied by to make room for them.
        scale *= base;
        if (scale * base > 65535) {
            mulAddSmall(m, scale, chunk);
            chunk = 0;
            scale = 1;
        }
    }
    // Adds the characters of an unfinished chunk: "120005" in base 10 is 1200 after the first
    // flush, then 1200 * 100 + 5.
    if (scale > 1) mulAddSmall(m, scale, chunk);
    return make(negative, std::move(m));
}

double ratioToDouble(Digits const& num, Digits const& den, std::int64_t exp2, bool& overflow) {
    overflow = false;
    if (num.empty()) return 0.0;
    // Scale so that the quotient has 55 or 56 bits.
    std::int64_t const ln = static_cast<std::int64_t>(bitLength(num));
    std::int64_t const ld = static_cast<std::int64_t>(bitLength(den));
    std::int64_t const sh = 55 - (ln - ld);
    Digits q;
    Digits r;
    if (sh >= 0)
        divModMag(shiftLeftMag(num, static_cast<std::uint64_t>(sh)), den, q, r);
    else
        divModMag(num, shiftLeftMag(den, static_cast<std::uint64_t>(-sh)), q, r);
    // A remainder means the true value lies slightly above qv, which decides what would otherwise
    // look like a tie.
    bool const sticky = !r.empty();
    std::uint64_t qv = 0;
    for (std::size_t i = 0; i < q.size(); ++i) qv |= std::uint64_t{q[i]} << (16 * i);
    // value = qv * 2^(exp2 - sh); its top bit is 2^e2.
    std::int64_t const lq = static_cast<std::int64_t>(bitLength(q));
    std::int64_t const e2 = lq - 1 + exp2 - sh;
    // Far beyond the range of a double; leaving early also keeps the exponent field below from
    // overflowing.
    if (e2 > 1100) {
        overflow = true;
        return __builtin_inf();
    }
    // The power of two of the result's last bit: 52 below the top bit, but never under 2^-1074,
    // the smallest subnormal step.
    std::int64_t const unit = std::max<std::int64_t>(e2 - 52, -1074);
    std::int64_t const drop = unit - (exp2 - sh);
    std::uint64_t mant = 0;
    // `drop` counts the bits of qv below that last bit, 2 or 3 for a normal result and more for a
    // subnormal one. From 64 on nothing is left, and the shift would be undefined.
    if (drop < 64) {
        mant = qv >> drop;
        std::uint64_t const rest = drop == 0 ? 0 : qv & ((std::uint64_t{1} << drop) - 1);
        std::uint64_t const half = drop == 0 ? 0 : std::uint64_t{1} << (drop - 1);
        // Rounds up above half, and at exactly half only if the remainder tips it or the mantissa
        // is odd.
        if (drop > 0 && (rest > half || (rest == half && (sticky || (mant & 1) != 0)))) ++mant;
    }
    // The mantissa's bit 52 is added into the exponent field, so the field starts one lower. For
    // 1.0, (1022 << 52) + 2^52 gives 1023 << 52. A round-up past 53 bits carries into the exponent
    // by itself, and a subnormal has field 0.
    std::uint64_t const bits = (static_cast<std::uint64_t>(unit + 1074) << 52) + mant;
    // Rounding may still carry the largest finite value up to the bit pattern of infinity.
    if (bits >= 0x7FF0000000000000u) {
        overflow = true;
        return __builtin_inf();
    }
    return std::bit_cast<double>(bits);
}

double toDouble(Big const& a, bool& overflow) {
    double const d = ratioToDouble(a.mag, Digits{1}, 0, overflow);
    return a.negative ? -d : d;
}

// Infinity and NaN are not told apart from numbers here, so they have to be ruled out beforehand.
Decomposed decompose(double x) noexcept {
    std::uint64_t const bits = std::bit_cast<std::uint64_t>(x);
    Decomposed d;
    d.negative = (bits >> 63) != 0;
    std::uint64_t const field = (bits >> 52) & 0x7FF;
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    // Subnormals have no implied top bit and share the exponent of the smallest normal numbers.
    // For the others, 1075 is the bias 1023 plus the 52 fraction bits.
    std::int32_t e = -1074;
    if (field != 0) {
        m |= std::uint64_t{1} << 52;
        e = static_cast<std::int32_t>(field) - 1075;
    }
    // Zero leaves with exponent 0 and its sign bit kept. Going on would shift by 64, which is
    // undefined.
    if (m == 0) return d;
    // Moves trailing zero bits into the exponent, so a whole number never has a negative one: 6.0
    // is 3 * 2^1 and 0.5 is 1 * 2^-1.
    int const tz = std::countr_zero(m);
    d.mantissa = m >> tz;
    d.exponent = e + tz;
    return d;
}

Big fromDoubleTruncated(double x) {
    Decomposed const d = decompose(x);
    Big m = fromUint64(d.mantissa, d.negative);
    if (d.exponent >= 0) return shiftLeft(m, static_cast<std::uint64_t>(d.exponent));
    // The mantissa has at most 53 bits, so the result is zero anyway, and the shift below must
    // stay under 64.
    if (d.exponent <= -64) return {};
    // Shifts the magnitude, which rounds toward zero: 2.5 is 5 * 2^-1 and gives 2. For -0.5 make()
    // drops the sign of the zero.
    return make(d.negative, fromUint64(d.mantissa >> -d.exponent).mag);
}

int compareDouble(double x, Big const& n) {
    Decomposed const d = decompose(x);
    Big m = fromUint64(d.mantissa, d.negative);
    if (d.exponent >= 0) return compare(shiftLeft(m, static_cast<std::uint64_t>(d.exponent)), n);
    // Scales the integer up instead of rounding the double: 2.5 against 2 compares 5 with 4. A
    // negative zero has lost its sign in fromUint64() and equals 0.
    return compare(m, shiftLeft(n, static_cast<std::uint64_t>(-d.exponent)));
}

}  // namespace vastrel::script::py::bignum
