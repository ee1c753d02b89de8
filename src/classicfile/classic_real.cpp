/*
 * Converts the ten stored bytes to and from the engine's Extended and integer tenths, using
 * integer arithmetic throughout. Reading unpacks the fields, then normalises them or treats them
 * as zero; toTenths multiplies by ten before its single rounding. fromTenths divides into a 64-bit
 * significand and hands it to fromExtended, which does the packing. No conversion reports an
 * error: results out of range become a bound or zero.
 */
#include "classicfile/classic_real.h"

#include <bit>
#include <limits>

namespace vastrel::classicfile {

namespace {

__extension__ typedef unsigned __int128 Wide;

// Extended's exponent is the x87 biased exponent less this: a biased 1 is
// Extended::minExponent, 32766 is Extended::maxExponent.
constexpr std::int32_t kExponentOffset = 16446;
constexpr std::uint32_t kAllOnesExponent = 0x7FFF;

struct Fields {
    bool negative;
    std::uint32_t exponent;  // biased, 15 bits
    std::uint64_t significand;
};

Fields fieldsOf(std::array<std::uint8_t, 10> const& bytes) noexcept {
    std::uint64_t significand = 0;
    // Starting from byte 7 leaves byte 0 lowest, whatever the byte order of the host.
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
    std::uint32_t const top = static_cast<std::uint32_t>(bytes[8]) | (static_cast<std::uint32_t>(bytes[9]) << 8);
    return {(top & 0x8000U) != 0, top & 0x7FFFU, significand};
}

// The normalised value, or nothing (zero) for the forms that read as zero.
bool normalised(Fields const& f, game::Extended& out) noexcept {
    if (f.significand == 0 || f.exponent == 0 || f.exponent == kAllOnesExponent) return false;
    int const shift = std::countl_zero(f.significand);
    // The value is significand * 2^exponent: 1.0 has significand 2^63 and biased exponent 16383,
    // which gives -63. Each place shifted left takes one off the exponent, so an unnormal can fall
    // below the minimum and read as zero.
    std::int32_t const exponent = static_cast<std::int32_t>(f.exponent) - kExponentOffset - shift;
    if (exponent < game::Extended::minExponent) return false;
    out = game::Extended{f.negative, exponent, f.significand << shift};
    return true;
}

std::int64_t saturated(bool negative) noexcept {
    return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

game::Extended ClassicReal::toExtended() const noexcept {
    game::Extended value;
    if (!normalised(fieldsOf(bytes), value)) return game::Extended{};
    return value;
}

std::int64_t ClassicReal::toTenths() const noexcept {
    game::Extended value;
    if (!normalised(fieldsOf(bytes), value)) return 0;
    // value * 10 = significand * 10 * 2^exponent, with the product exact in
    // 128 bits, so the one rounding below is the only one.
    Wide const product = static_cast<Wide>(value.significand) * 10U;
    std::int32_t const exponent = value.exponent;
    Wide magnitude = 0;
    if (exponent >= 0) {
        // product >= 2^63 * 10 > 2^66: any shift of 0 or more leaves the range.
        return saturated(value.negative);
    }
    std::int32_t const drop = -exponent;
    // The product is below 2^68, so such a drop leaves nothing. The branch is needed because
    // shifting a 128-bit value by 128 or more is undefined. Below it, drop is at least 1, which
    // keeps drop - 1 valid.
    if (drop >= 128) {
        magnitude = 0;
    } else {
        magnitude = product >> drop;
        Wide const rest = product - (magnitude << drop);
        Wide const half = Wide{1} << (drop - 1);
        // A tie goes to the even neighbour: 0.25 gives 2.5 tenths and becomes 2, while 0.75 gives
        // 7.5 and becomes 8.
        if (rest > half || (rest == half && (magnitude & 1U) != 0)) magnitude += 1;
    }
    Wide const limit = value.negative ? (Wide{1} << 63) : (Wide{1} << 63) - 1;
    if (magnitude > limit) return saturated(value.negative);
    // Subtracting 1 first lets a magnitude of 2^63 reach the minimum without overflow. A magnitude
    // of 0, from a tiny negative, wraps to -1 and comes out as 0.
    if (value.negative) return static_cast<std::int64_t>(-static_cast<std::int64_t>(magnitude - 1) - 1);
    return static_cast<std::int64_t>(magnitude);
}

ClassicReal ClassicReal::fromExtended(game::Extended value) noexcept {
    ClassicReal real;
    if (value.significand == 0) return real;
    std::uint64_t significand = value.significand;
    std::int32_t exponent = value.exponent;
    if ((significand >> 63) == 0) {
        int const shift = std::countl_zero(significand);
        significand <<= shift;
        exponent -= shift;
    }
    if (exponent < game::Extended::minExponent) return real;
    // Too large a value becomes the largest finite one with its sign kept, so the all-ones
    // exponent is never written.
    if (exponent > game::Extended::maxExponent) {
        exponent = game::Extended::maxExponent;
        significand = ~std::uint64_t{0};
    }
    std::uint32_t const biased = static_cast<std::uint32_t>(exponent + kExponentOffset) | (value.negative ? 0x8000U : 0U);
    for (std::size_t i = 0; i < 8; ++i) real.bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    real.bytes[8] = static_cast<std::uint8_t>(biased);
    real.bytes[9] = static_cast<std::uint8_t>(biased >> 8);
    return real;
}

ClassicReal ClassicReal::fromTenths(std::int64_t tenths) noexcept {
    if (tenths == 0) return ClassicReal{};
    bool const negative = tenths < 0;
    // Adding 1 before negating keeps the smallest 64-bit value from overflowing.
    std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(tenths + 1)) + 1 : static_cast<std::uint64_t>(tenths);
    int const lead = std::countl_zero(magnitude);
    magnitude <<= lead;  // now in [2^63, 2^64)
    // magnitude * 2^64 / 10 has 124 or 125 bits; keep the top 64, rounding
    // half to even with the division's remainder as the sticky part.
    Wide const dividend = static_cast<Wide>(magnitude) << 64;
    Wide const quotient = dividend / 10U;
    bool const inexact = dividend % 10U != 0;
    int const bits = 128 - std::countl_zero(static_cast<std::uint64_t>(quotient >> 64));
    int const drop = bits - 64;
    Wide significand = quotient >> drop;
    Wide const rest = quotient - (significand << drop);
    Wide const half = Wide{1} << (drop - 1);
    // When the division left a remainder, an apparent tie really lies above the half and must
    // round up.
    if (rest > half || (rest == half && (inexact || (significand & 1U) != 0))) significand += 1;
    // Undoes the three scalings. For 10 tenths, lead is 60, the quotient 2^124 and drop 61, so the
    // significand is 2^63 and the exponent 61 - 64 - 60 = -63, which is 1.0.
    std::int32_t exponent = drop - 64 - lead;
    // Rounding up can carry to exactly 2^64; halving that loses nothing and restores 64 bits.
    if ((significand >> 64) != 0) {
        significand >>= 1;
        exponent += 1;
    }
    return fromExtended(game::Extended{negative, exponent, static_cast<std::uint64_t>(significand)});
}

}  // namespace vastrel::classicfile
