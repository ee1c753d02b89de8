#include "game/numbers/extended.h"

#include <array>
#include <bit>
#include <limits>
#include <utility>

namespace vastrel::game {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t topBit = 0x8000000000000000u;
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

int leadingZeros(Wide bits) {
    auto high = static_cast<std::uint64_t>(bits >> 64);
    if (high != 0) {
        return std::countl_zero(high);
    }
    return 64 + std::countl_zero(static_cast<std::uint64_t>(bits));
}

std::int64_t saturated(bool negative) { return negative ? int64Min : int64Max; }

std::int64_t withSign(bool negative, std::uint64_t magnitude) {
    // magnitude is at most 2^63, and 2^63 only when negative.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// The single rounding step shared by every arithmetic operation. The exact
// result is (bits + f) * 2^exponent, where f in [0, 1) is non-zero exactly
// when sticky is set. bits must be non-zero, and when sticky is set it must
// hold at least 65 significant bits, so that the round bit lies inside bits
// and f only ever feeds the sticky.
Extended roundAndPack(bool negative, std::int64_t exponent, Wide bits, bool sticky) {
    int shift = leadingZeros(bits);
    bits <<= shift;
    exponent -= shift;

    auto candidate = static_cast<std::uint64_t>(bits >> 64);
    auto low = static_cast<std::uint64_t>(bits);
    bool roundBit = (low & topBit) != 0;
    bool rest = (low << 1) != 0 || sticky;
    exponent += 64;

    if (roundBit && (rest || (candidate & 1) != 0)) {
        ++candidate;
        if (candidate == 0) {
            candidate = topBit;
            ++exponent;
        }
    }
    if (exponent < Extended::minExponent) {
        return {};
    }
    if (exponent > Extended::maxExponent) {
        return Extended::largest(negative);
    }
    return {negative, static_cast<std::int32_t>(exponent), candidate};
}

}  // namespace

Extended Extended::fromInteger(std::int64_t value) {
    if (value == 0) {
        return {};
    }
    bool negative = value < 0;
    // Unsigned negation also gives 2^63 for the most negative value.
    auto magnitude = static_cast<std::uint64_t>(value);
    if (negative) {
        magnitude = 0 - magnitude;
    }
    int zeros = std::countl_zero(magnitude);
    return {negative, -zeros, magnitude << zeros};
}

Extended Extended::largest(bool negative) {
    return {negative, maxExponent, ~std::uint64_t{0}};
}

std::int64_t Extended::truncate(Extended x) {
    if (x.significand == 0 || x.exponent < -63) {
        return 0;
    }
    if (x.exponent >= 0) {
        return saturated(x.negative);
    }
    return withSign(x.negative, x.significand >> -x.exponent);
}

std::int64_t Extended::roundHalfEven(Extended x) {
    if (x.significand == 0 || x.exponent < -64) {
        return 0;
    }
    if (x.exponent >= 0) {
        return saturated(x.negative);
    }
    int shift = -x.exponent;  // 1 to 64
    std::uint64_t integer = shift == 64 ? 0 : x.significand >> shift;
    std::uint64_t fraction = shift == 64 ? x.significand : x.significand & ((std::uint64_t{1} << shift) - 1);
    std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (fraction > half || (fraction == half && (integer & 1) != 0)) {
        ++integer;
    }
    if (integer >= topBit) {
        return saturated(x.negative);
    }
    return withSign(x.negative, integer);
}

Extended operator-(Extended a) {
    if (a.significand != 0) {
        a.negative = !a.negative;
    }
    return a;
}

Extended operator+(Extended a, Extended b) {
    if (a.significand == 0) {
        return b;
    }
    if (b.significand == 0) {
        return a;
    }
    // Normalised values order by exponent, then by significand.
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
    }

    // A 128-bit window with the larger significand in its upper half; the
    // smaller is shifted into place and what falls off the bottom is kept
    // only as a sticky flag.
    std::int64_t distance = std::int64_t{a.exponent} - b.exponent;
    Wide larger = Wide{a.significand} << 64;
    Wide smaller = 0;
    bool sticky = false;
    if (distance <= 64) {
        smaller = Wide{b.significand} << (64 - distance);
    } else if (distance < 128) {
        int drop = static_cast<int>(distance - 64);
        smaller = Wide{b.significand >> drop};
        sticky = (b.significand & ((std::uint64_t{1} << drop) - 1)) != 0;
    } else {
        sticky = true;
    }
    std::int64_t exponent = std::int64_t{a.exponent} - 64;

    if (a.negative == b.negative) {
        Wide sum = larger + smaller;
        if (sum < larger) {
            // Carry out of the window: keep the lost bit in the sticky.
            sticky = sticky || (sum & 1) != 0;
            sum = (sum >> 1) | (Wide{1} << 127);
            ++exponent;
        }
        return roundAndPack(a.negative, exponent, sum, sticky);
    }

    // The bits lost off the bottom make the subtrahend slightly larger than
    // the window shows: subtract one more unit and let the sticky stand for
    // the fraction of a unit that this overcounts.
    Wide difference = larger - smaller - (sticky ? 1 : 0);
    if (difference == 0) {
        return {};
    }
    return roundAndPack(a.negative, exponent, difference, sticky);
}

Extended operator-(Extended a, Extended b) { return a + -b; }

Extended operator*(Extended a, Extended b) {
    if (a.significand == 0 || b.significand == 0) {
        return {};
    }
    Wide product = Wide{a.significand} * b.significand;
    return roundAndPack(a.negative != b.negative, std::int64_t{a.exponent} + b.exponent, product, false);
}

Extended operator/(Extended dividend, Extended divisor) {
    if (dividend.significand == 0 || divisor.significand == 0) {
        return {};
    }
    // q = floor(dividend * 2^65 / divisor): 65 or 66 significant bits, so the
    // round bit is always inside q and the remainder only feeds the sticky.
    // dividend * 2^65 does not fit 128 bits, so the last quotient bit comes
    // from one more restoring step.
    Wide numerator = Wide{dividend.significand} << 64;
    Wide quotient = numerator / divisor.significand;
    Wide remainder = numerator % divisor.significand;
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= divisor.significand) {
        remainder -= divisor.significand;
        quotient |= 1;
    }
    std::int64_t exponent = std::int64_t{dividend.exponent} - divisor.exponent - 65;
    return roundAndPack(dividend.negative != divisor.negative, exponent, quotient, remainder != 0);
}

std::strong_ordering operator<=>(Extended a, Extended b) {
    // Zero is never negative, so a sign difference settles the order.
    if (a.negative != b.negative) {
        return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    std::strong_ordering magnitude = std::strong_ordering::equal;
    if (a.significand == 0 || b.significand == 0) {
        magnitude = (a.significand != 0) <=> (b.significand != 0);
    } else if (a.exponent != b.exponent) {
        magnitude = a.exponent <=> b.exponent;
    } else {
        magnitude = a.significand <=> b.significand;
    }
    return a.negative ? 0 <=> magnitude : magnitude;
}

namespace {

// A constant rather than fromInteger(100), so percentages are right even in
// other files' static initialisers.
constexpr Extended hundred{false, -57, 0xC800000000000000u};

// percent / 100 as one rounded quotient. The percents games use are small
// and asked for again and again, so those are divided once.
Extended percentFraction(std::int64_t percent) {
    constexpr std::int64_t kTabled = 1000;
    static std::array<Extended, kTabled + 1> const table = [] {
        std::array<Extended, kTabled + 1> made{};
        for (std::int64_t p = 0; p <= kTabled; ++p)
            made[static_cast<std::size_t>(p)] = Extended::fromInteger(p) / hundred;
        return made;
    }();
    if (percent >= 0 && percent <= kTabled) return table[static_cast<std::size_t>(percent)];
    return Extended::fromInteger(percent) / hundred;
}

Extended percentProduct(std::int64_t value, std::int64_t percent) {
    // The order matters: percent / 100 is rounded first, then the product.
    return Extended::fromInteger(value) * percentFraction(percent);
}

}  // namespace

std::int64_t percentOf(std::int64_t value, std::int64_t percent) {
    return Extended::truncate(percentProduct(value, percent));
}

std::int64_t percentOfRounded(std::int64_t value, std::int64_t percent) {
    return Extended::roundHalfEven(percentProduct(value, percent));
}

namespace {

// Keeps the top `bits` bits of the significand, ties to even.
Extended roundSignificand(Extended x, int bits) {
    if (x.significand == 0) {
        return x;
    }
    int const dropped = 64 - bits;
    std::uint64_t const half = std::uint64_t{1} << (dropped - 1);
    std::uint64_t const rest = x.significand & ((std::uint64_t{1} << dropped) - 1);
    std::uint64_t kept = x.significand >> dropped;
    if (rest > half || (rest == half && (kept & 1U) != 0)) {
        ++kept;
    }
    std::int32_t exponent = x.exponent;
    if (kept >> bits != 0) {
        kept >>= 1;
        ++exponent;
    }
    if (exponent > Extended::maxExponent) {
        return Extended::largest(x.negative);
    }
    return Extended{x.negative, exponent, kept << dropped};
}

}  // namespace

Extended roundToSingle(Extended x) { return roundSignificand(x, 24); }

Extended roundToDouble(Extended x) { return roundSignificand(x, 53); }

}  // namespace vastrel::game
