/*
 * Checks how a ClassicReal, a ten-byte real number, converts to and from game::Extended and whole
 * tenths. The tests build a value with fromExtended or fromTenths and compare its bytes as hex, or
 * send it back through toExtended or toTenths. Two helpers turn the bytes into hex text and back,
 * with the sign and exponent in front. No state is shared, so the tests can run in any order.
 */
#include "classicfile/classic_real.h"

#include "game/numbers/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace vastrel::classicfile {
namespace {

// The ten bytes from the last to the first, as the field lists show them.
std::string hexFromLast(ClassicReal const& real) {
    // The unsigned index counts down by testing before it decrements, so byte 0 is still printed
    // and the loop ends without wrapping below zero.
    static char const digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = real.bytes.size(); i-- > 0;) {
        out.push_back(digits[real.bytes[i] >> 4]);
        out.push_back(digits[real.bytes[i] & 0xF]);
    }
    return out;
}

// Inverse of hexFromLast: the first pair of digits goes into byte 9 and the last pair into byte 0.
// It needs twenty hex digits; std::stoul or substr throws on a text that is too short.
ClassicReal realFromHex(std::string const& fromLast) {
    ClassicReal real;
    for (std::size_t i = 0; i < 10; ++i) {
        real.bytes[9 - i] = static_cast<std::uint8_t>(std::stoul(fromLast.substr(2 * i, 2), nullptr, 16));
    }
    return real;
}

TEST(ClassicReal, OneIsTheX87ImageOfOne) {
    ClassicReal const one = ClassicReal::fromExtended(game::Extended::fromInteger(1));
    EXPECT_EQ(hexFromLast(one), "3fff8000000000000000");
    EXPECT_EQ(one.toTenths(), 10);
    EXPECT_EQ(ClassicReal::fromTenths(10), one);
}

TEST(ClassicReal, ExtendedRoundTripsExactly) {
    // An Extended is its significand times 2 to the exponent, so 2^63 * 2^-64 gives one half. The
    // sign is held apart, which turns the leading 3ffe into bffe in the hex below.
    game::Extended const half{true, -64, std::uint64_t{1} << 63};  // -0.5
    game::Extended const values[] = {
        game::Extended{},
        game::Extended::fromInteger(1),
        game::Extended::fromInteger(-3),
        game::Extended::fromInteger(std::numeric_limits<std::int64_t>::max()),
        game::Extended::fromDouble(7.96),
        half,
        game::Extended::largest(false),
        game::Extended::largest(true),
        game::Extended{false, game::Extended::minExponent, std::uint64_t{1} << 63},
        game::Extended{true, game::Extended::minExponent, ~std::uint64_t{0}},
    };
    for (game::Extended const& value : values) {
        EXPECT_EQ(ClassicReal::fromExtended(value).toExtended(), value) << value.exponent << " " << value.significand;
    }
    EXPECT_EQ(hexFromLast(ClassicReal::fromExtended(half)), "bffe8000000000000000");
    EXPECT_EQ(hexFromLast(ClassicReal::fromExtended(game::Extended::largest(false))), "7ffeffffffffffffffff");
    // The smallest exponent has to come out as field 1, because field 0 belongs to zero and the
    // denormals, which read back as zero.
    EXPECT_EQ(hexFromLast(ClassicReal::fromExtended(game::Extended{false, game::Extended::minExponent, std::uint64_t{1} << 63})),
              "00018000000000000000");
}

TEST(ClassicReal, SpecialFormsReadAsZero) {
    // Zero, a denormal, infinity, a NaN and a zero significand under a
    // normal exponent.
    char const* const forms[] = {
        "00000000000000000000", "00000000000000000001", "7fff8000000000000000",
        "ffffc000000000000000", "40000000000000000000",
    };
    // Reading such a form loses it: each becomes a plain positive zero, even the NaN with its sign
    // bit set.
    for (char const* form : forms) {
        ClassicReal const real = realFromHex(form);
        EXPECT_EQ(real.toTenths(), 0) << form;
        EXPECT_EQ(real.toExtended(), game::Extended{}) << form;
    }
}

TEST(ClassicReal, TenthsRoundHalfToEven) {
    struct Case {
        double value;
        std::int64_t tenths;
    };
    // 0.25 * 10 = 2.5 -> 2; 0.35 is not exact in binary; 0.75 * 10 = 7.5 -> 8.
    Case const cases[] = {
        {0.25, 2}, {0.75, 8}, {-0.25, -2}, {-0.75, -8}, {7.96, 80}, {7.94, 79}, {300.0, 3000}, {-0.5, -5}, {0.04, 0}, {0.05, 1},
        {0.0625, 1}, {1e-300, 0},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(ClassicReal::fromExtended(game::Extended::fromDouble(c.value)).toTenths(), c.tenths) << c.value;
    }
}

TEST(ClassicReal, TenthsSaturateAtTheLimits) {
    EXPECT_EQ(ClassicReal::fromExtended(game::Extended::largest(false)).toTenths(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ClassicReal::fromExtended(game::Extended::largest(true)).toTenths(), std::numeric_limits<std::int64_t>::min());
    // 2^60 * 10 is above the largest 64-bit number, 2^59 * 10 is not.
    EXPECT_EQ(ClassicReal::fromExtended(game::Extended{false, -3, std::uint64_t{1} << 63}).toTenths(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ClassicReal::fromExtended(game::Extended{true, -3, std::uint64_t{1} << 63}).toTenths(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ClassicReal::fromExtended(game::Extended{false, -4, std::uint64_t{1} << 63}).toTenths(),
              std::int64_t{10} << 59);
}

TEST(ClassicReal, FromTenthsIsTheNearestReal) {
    EXPECT_EQ(ClassicReal::fromTenths(0), ClassicReal{});
    EXPECT_EQ(ClassicReal::fromTenths(25).toExtended(), game::Extended::fromDouble(2.5));
    EXPECT_EQ(ClassicReal::fromTenths(-30).toExtended(), game::Extended::fromInteger(-3));
    // 0.1 is 0xcccccccccccccccd * 2^-67 when rounded to 64 bits.
    EXPECT_EQ(hexFromLast(ClassicReal::fromTenths(1)), "3ffbcccccccccccccccd");
    // The lowest 64-bit number has no positive counterpart, so a conversion that simply negated
    // its input would overflow here.
    EXPECT_EQ(ClassicReal::fromTenths(std::numeric_limits<std::int64_t>::min()).toExtended(),
              game::Extended::fromInteger(std::numeric_limits<std::int64_t>::min()) / game::Extended::fromInteger(10));
    // Tenths such as 0.1 and -0.7 have no exact binary form, but the error in 64 bits is far below
    // half a tenth, so rounding brings back the same whole number.
    for (std::int64_t tenths : {std::int64_t{1}, std::int64_t{-7}, std::int64_t{12345}, std::int64_t{-99999999999}}) {
        EXPECT_EQ(ClassicReal::fromTenths(tenths).toTenths(), tenths);
    }
}

}  // namespace
}  // namespace vastrel::classicfile
