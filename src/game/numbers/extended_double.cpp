// Conversions between Extended and IEEE 754 doubles, done on the bit
// patterns so that no floating-point unit rounds anything.

#include "game/numbers/extended.h"

#include <bit>
#include <cstdint>

namespace vastrel::game {

namespace {

constexpr std::uint64_t signBit = 0x8000000000000000u;
constexpr std::uint64_t fractionMask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t largestFinite = 0x7FEFFFFFFFFFFFFFu;
constexpr int exponentBias = 1023;

// Rounds the significand so that it keeps `kept` bits (0 to 64), ties to
// even. The result may carry into one bit more than `kept`.
std::uint64_t roundToBits(std::uint64_t significand, int kept) {
    if (kept >= 64) {
        return significand;
    }
    int dropped = 64 - kept;  // 1 to 64
    std::uint64_t integer = dropped == 64 ? 0 : significand >> dropped;
    std::uint64_t fraction = dropped == 64 ? significand : significand & ((std::uint64_t{1} << dropped) - 1);
    std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (fraction > half || (fraction == half && (integer & 1) != 0)) {
        ++integer;
    }
    return integer;
}

}  // namespace

Extended Extended::fromDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    bool negative = (bits & signBit) != 0;
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & fractionMask;
    if (biased == 0x7FF || (biased == 0 && fraction == 0)) {
        return {};
    }
    if (biased == 0) {
        // Subnormal: fraction * 2^-1074, exact in Extended's wider range.
        int zeros = std::countl_zero(fraction);
        return {negative, -1074 - zeros, fraction << zeros};
    }
    std::uint64_t mantissa = fraction | (std::uint64_t{1} << 52);
    return {negative, biased - exponentBias - 52 - 11, mantissa << 11};
}

double Extended::toDouble(Extended x) {
    if (x.significand == 0) {
        return 0.0;
    }
    std::uint64_t sign = x.negative ? signBit : 0;
    int leading = x.exponent + 63;  // weight of the leading bit
    if (leading > exponentBias) {
        return std::bit_cast<double>(sign | largestFinite);
    }
    // Bits kept: 53 for a normal double; fewer below 2^-1022, where the
    // lowest bit a double has is 2^-1074.
    int kept = leading >= 1 - exponentBias ? 53 : leading + 1075;
    if (kept < 0) {
        return std::bit_cast<double>(sign);
    }
    std::uint64_t rounded = roundToBits(x.significand, kept);
    std::uint64_t bits = 0;
    if (kept == 53) {
        // A carry to 2^53 moves into the exponent field by itself.
        bits = (static_cast<std::uint64_t>(leading + exponentBias - 1) << 52) + rounded;
        if (bits > largestFinite) {
            bits = largestFinite;
        }
    } else {
        // Subnormal field; a carry to 2^52 becomes the smallest normal.
        bits = rounded;
    }
    return std::bit_cast<double>(sign | bits);
}

double hundredthsToDouble(std::int64_t hundredths) {
    constexpr Extended hundred{false, -57, 0xC800000000000000u};
    return Extended::toDouble(Extended::fromInteger(hundredths) / hundred);
}

}  // namespace vastrel::game
