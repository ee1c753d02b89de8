// Floats to text and back on exact big integers.
#include "script/py/numbers/float_text.h"

#include "script/py/numbers/bignum.h"

#include <bit>
#include <cstdint>

namespace vastrel::script::py {
namespace {

using bignum::Digits;

Digits fromU64(std::uint64_t n) { return bignum::fromUint64(n).mag; }

bool isFiniteBits(double x) noexcept {
    return ((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) != 0x7FF;
}

// The decimal digit r * 10 / s, leaving the remainder in r.
unsigned nextDigit(Digits& r, Digits const& s) {
    bignum::mulAddSmall(r, 10, 0);
    bignum::trim(r);
    unsigned d = 0;
    // The caller keeps r below s, so r * 10 is below 10 * s and at most nine subtractions follow,
    // which keeps d a single digit. With r = 3 and s = 4, 30 gives d = 7 and leaves 2.
    while (bignum::compareMag(r, s) >= 0) {
        r = bignum::subMag(r, s);
        ++d;
    }
    return d;
}

}  // namespace

// Free-format generation: the value lies in a rounding interval of
// half-gaps m- and m+ around r / s; digits are produced until the
// remainder falls inside the interval.
void shortestDigits(double x, std::string& digits, int& point) {
    std::uint64_t const bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
    std::uint64_t const field = bits >> 52;
    std::uint64_t f = bits & ((std::uint64_t{1} << 52) - 1);
    // Subnormals have no hidden bit and share the exponent -1074 with the smallest normals, since
    // field 1 gives 1 - 1075 = -1074 too. From here on |x| = f * 2^e exactly.
    std::int64_t e = -1074;
    if (field != 0) {
        f |= std::uint64_t{1} << 52;
        e = static_cast<std::int64_t>(field) - 1075;
    }
    // Reading rounds halves to an even mantissa, so the ends of the interval read back to x only
    // when f is even; the comparisons below include them in that case alone.
    bool const even = (f & 1) == 0;
    // At a power of two the double below is only half as far away as the one above, so m- must be
    // half of m+. The smallest normal is left out because the subnormals below it have the same
    // spacing.
    bool const boundary = f == (std::uint64_t{1} << 52) && field > 1;
    Digits r;
    Digits s;
    Digits mPlus;
    Digits mMinus;
    // All four cases keep r / s = |x|, with the half-gaps over the same denominator s. The factor
    // 2, or 4 at a boundary, makes those halves whole numbers: for e >= 0, mPlus / s = 2^e / 2.
    if (e >= 0) {
        Digits const be = bignum::shiftLeftMag(Digits{1}, static_cast<std::uint64_t>(e));
        if (!boundary) {
            r = bignum::shiftLeftMag(fromU64(f), static_cast<std::uint64_t>(e) + 1);
            s = Digits{2};
            mPlus = be;
            mMinus = be;
        } else {
            r = bignum::shiftLeftMag(fromU64(f), static_cast<std::uint64_t>(e) + 2);
            s = Digits{4};
            mPlus = bignum::shiftLeftMag(be, 1);
            mMinus = be;
        }
    } else if (!boundary) {
        r = fromU64(f << 1);
        s = bignum::shiftLeftMag(Digits{1}, static_cast<std::uint64_t>(1 - e));
        mPlus = Digits{1};
        mMinus = Digits{1};
    } else {
        r = fromU64(f << 2);
        s = bignum::shiftLeftMag(Digits{1}, static_cast<std::uint64_t>(2 - e));
        mPlus = Digits{2};
        mMinus = Digits{1};
    }
    // Estimate k = ceil(log10(x)) from the binary exponent; corrected below.
    std::int64_t const topBit = e + static_cast<std::int64_t>(std::bit_width(f)) - 1;
    // The power of two at or below |x| stands in for |x|, so k can come out too small: for x = 1,
    // topBit = 0 gives k = 0, and the first loop below raises it to 1, as 1 = 0.1 * 10^1.
    double const estimate = static_cast<double>(topBit) * 0.30102999566398114;
    std::int64_t k = static_cast<std::int64_t>(estimate);
    if (static_cast<double>(k) < estimate) ++k;
    if (k >= 0) {
        s = bignum::mulMag(s, bignum::powerOfTen(static_cast<std::uint64_t>(k)));
    } else {
        Digits const scale = bignum::powerOfTen(static_cast<std::uint64_t>(-k));
        r = bignum::mulMag(r, scale);
        mPlus = bignum::mulMag(mPlus, scale);
        mMinus = bignum::mulMag(mMinus, scale);
    }
    auto high = [&](Digits const& rr) {
        int const c = bignum::compareMag(bignum::addMag(rr, mPlus), s);
        return even ? c >= 0 : c > 0;
    };
    while (high(r)) {
        bignum::mulAddSmall(s, 10, 0);
        ++k;
    }
    // The opposite correction: while ten times the value still fits under s, k is too large and
    // the first digit would be zero. mMinus is scaled in step.
    for (;;) {
        Digits r10 = r;
        bignum::mulAddSmall(r10, 10, 0);
        Digits mp10 = mPlus;
        bignum::mulAddSmall(mp10, 10, 0);
        int const c = bignum::compareMag(bignum::addMag(r10, mp10), s);
        if (even ? c >= 0 : c > 0) break;
        r = std::move(r10);
        mPlus = std::move(mp10);
        bignum::mulAddSmall(mMinus, 10, 0);
        --k;
    }
    digits.clear();
    for (;;) {
        unsigned d = nextDigit(r, s);
        bignum::mulAddSmall(mPlus, 10, 0);
        bignum::mulAddSmall(mMinus, 10, 0);
        // Here low means that the digits so far already read back to x, and highHit that they do
        // with the last digit raised by one. With neither, another digit is needed.
        int const lowCmp = bignum::compareMag(r, mMinus);
        bool const low = even ? lowCmp <= 0 : lowCmp < 0;
        int const highCmp = bignum::compareMag(bignum::addMag(r, mPlus), s);
        bool const highHit = even ? highCmp >= 0 : highCmp > 0;
        if (!low && !highHit) {
            digits += static_cast<char>('0' + d);
            continue;
        }
        if (low && highHit) {
            // Both digits read back: the nearer, and on a tie the even one.
            int const c = bignum::compareMag(bignum::shiftLeftMag(r, 1), s);
            if (c > 0 || (c == 0 && (d & 1) != 0)) ++d;
        } else if (highHit) {
            ++d;
        }
        digits += static_cast<char>('0' + d);
        break;
    }
    point = static_cast<int>(k);
}

std::string floatRepr(double x) {
    std::uint64_t const bits = std::bit_cast<std::uint64_t>(x);
    bool const negative = (bits >> 63) != 0;
    if (!isFiniteBits(x)) {
        if ((bits & ((std::uint64_t{1} << 52) - 1)) != 0) return "nan";
        return negative ? "-inf" : "inf";
    }
    std::string out = negative ? "-" : "";
    // Shifting out the sign catches both zeros, which have no digits to generate; -0.0 still
    // prints its minus.
    if ((bits << 1) == 0) return out + "0.0";
    std::string digits;
    int point = 0;
    shortestDigits(x, digits, point);
    int const n = static_cast<int>(digits.size());
    // Fixed notation covers 1e-4 <= |x| < 1e16. For 0.0001 the digits are "1" and point is -3,
    // giving "0." + "000" + "1"; 1e16 has point 17 and goes to the exponent form.
    if (point > -4 && point <= 16) {
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        } else if (point >= n) {
            out += digits;
            out.append(static_cast<std::size_t>(point - n), '0');
            out += ".0";
        } else {
            out += digits.substr(0, static_cast<std::size_t>(point));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(point));
        }
        return out;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out += digits.substr(1);
    }
    int const exponent = point - 1;
    out += exponent < 0 ? "e-" : "e+";
    int const a = exponent < 0 ? -exponent : exponent;
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
}

double decimalToDouble(std::string_view digits, std::int64_t e10) {
    std::size_t start = 0;
    while (start < digits.size() && digits[start] == '0') ++start;
    digits.remove_prefix(start);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++e10;
    }
    // This must come before the range tests, or a zero with a big exponent such as 0e999 would
    // come out as infinity.
    if (digits.empty()) return 0.0;
    // The value lies in [10^(e10 + size - 1), 10^(e10 + size)), so a sum above 310 means at least
    // 1e310 and one below -330 means less than 1e-331. The tests also bound the power of ten built
    // further down.
    std::int64_t const size = static_cast<std::int64_t>(digits.size());
    // Far outside the range of doubles either way.
    if (e10 + size > 310) return __builtin_inf();
    if (e10 + size < -330) return 0.0;
    // Exact when both the digits and the power of ten are exact doubles.
    if (size <= 15 && e10 >= -22 && e10 <= 22) {
        std::uint64_t m = 0;
        for (char c : digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double const d = static_cast<double>(m);
        // Up to 15 digits stay below 2^53 and 10^22 is still an exact double, so this single
        // operation rounds once: "125" with e10 = -2 is 125 / 100 = 1.25.
        return e10 >= 0 ? d * kPowers[e10] : d / kPowers[-e10];
    }
    bignum::Big const m = bignum::fromDigits(digits, 10, false);
    bool overflow = false;
    if (e10 >= 0)
        return bignum::ratioToDouble(bignum::mulMag(m.mag, bignum::powerOfTen(static_cast<std::uint64_t>(e10))),
                                     Digits{1}, 0, overflow);
    return bignum::ratioToDouble(m.mag, bignum::powerOfTen(static_cast<std::uint64_t>(-e10)), 0, overflow);
}

bool parseFloat(std::string_view text, double& out) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    auto lowerIs = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (lowerIs("inf") || lowerIs("infinity")) {
        out = negative ? -__builtin_inf() : __builtin_inf();
        return true;
    }
    if (lowerIs("nan")) {
        out = std::bit_cast<double>(negative ? 0xFFF8000000000000u : 0x7FF8000000000000u);
        return true;
    }
    // Whole and fraction digits form one integer, with e10 counting the places: "1.25e3" gives
    // "125" and e10 = -2 + 3 = 1, so 1250.
    std::string digits;
    std::int64_t e10 = 0;
    std::size_t i = 0;
    // Digits with single underscores between them.
    auto run = [&](bool fraction) {
        std::size_t const begin = i;
        while (i < text.size()) {
            char const c = text[i];
            if (c >= '0' && c <= '9') {
                // Whole digits are never dropped, since each one shifts the value by a power of
                // ten. A dropped fraction digit leaves e10 alone, and a non-zero one turns a final
                // 0 into 1, so that the kept digits don't pass for an exact tie.
                if (digits.size() < 800 || !fraction) {
                    digits += c;
                    if (fraction) --e10;
                } else if (c != '0') {
                    // Beyond 800 digits only the stickiness matters.
                    digits.back() = digits.back() == '0' ? '1' : digits.back();
                }
                ++i;
            } else if (c == '_' && i > begin && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
                ++i;
            } else {
                break;
            }
        }
        return i > begin;
    };
    bool const whole = run(false);
    bool fraction = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = run(true);
    }
    if (!whole && !fraction) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        std::size_t const begin = i;
        std::int64_t exponent = 0;
        while (i < text.size()) {
            char const c = text[i];
            if (c >= '0' && c <= '9') {
                // Once it reaches 100,000,000 the exponent stops growing, so it stays below
                // 1,000,000,000 and can't overflow; further digits are still consumed, because
                // unread text makes the whole number malformed.
                if (exponent < 100'000'000) exponent = exponent * 10 + (c - '0');
                ++i;
            } else if (c == '_' && i > begin && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
                ++i;
            } else {
                break;
            }
        }
        if (i == begin) return false;
        e10 += expNegative ? -exponent : exponent;
    }
    if (i != text.size()) return false;
    double const v = decimalToDouble(digits, e10);
    // The minus is applied last so that "-0" yields -0.0.
    out = negative ? -v : v;
    return true;
}

double roundFloat(double x, std::int64_t ndigits, bool& overflow) {
    overflow = false;
    if (x == 0.0 || !isFiniteBits(x)) return x;
    // Beyond these every double is already exact, or rounds to zero.
    if (ndigits > 330) return x;
    if (ndigits < -330) return x < 0 ? -0.0 : 0.0;
    bignum::Decomposed const d = bignum::decompose(x);
    // |x| * 10^n as num / den, then to the nearest integer, halves to even.
    Digits num = bignum::fromUint64(d.mantissa).mag;
    Digits den{1};
    if (d.exponent >= 0)
        num = bignum::shiftLeftMag(num, static_cast<std::uint64_t>(d.exponent));
    else
        den = bignum::shiftLeftMag(den, static_cast<std::uint64_t>(-d.exponent));
    if (ndigits >= 0)
        num = bignum::mulMag(num, bignum::powerOfTen(static_cast<std::uint64_t>(ndigits)));
    else
        den = bignum::mulMag(den, bignum::powerOfTen(static_cast<std::uint64_t>(-ndigits)));
    // For 1250 and ndigits = -2 this divides 1250 by 100: q = 12 with remainder 50, a tie, and 12
    // is even, so the result is 12 * 100 = 1200; 1350 gives 1400.
    Digits q;
    Digits r;
    bignum::divModMag(num, den, q, r);
    int const half = bignum::compareMag(bignum::shiftLeftMag(r, 1), den);
    if (half > 0 || (half == 0 && !q.empty() && (q[0] & 1) != 0)) q = bignum::addMag(q, Digits{1});
    double v = 0.0;
    if (!q.empty()) {
        // Rounding q up can pass the largest double: 1.79e308 at -308 places becomes 2e308, which
        // is how a finite x can end in overflow.
        if (ndigits >= 0)
            v = bignum::ratioToDouble(q, bignum::powerOfTen(static_cast<std::uint64_t>(ndigits)), 0, overflow);
        else
            v = bignum::ratioToDouble(bignum::mulMag(q, bignum::powerOfTen(static_cast<std::uint64_t>(-ndigits))),
                                      Digits{1}, 0, overflow);
    }
    // A result of zero keeps the sign: -0.4 at zero places gives -0.0.
    return d.negative ? -v : v;
}

}  // namespace vastrel::script::py
