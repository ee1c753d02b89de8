/*
 * Checks the two directions of hex conversion: bytes of any length to lower-case text, and text of
 * exactly 64 digits to a 32-byte key. Parsing accepts either letter case but trims and skips
 * nothing, and a bad text gives an empty optional.
 */
#include "net/hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

TEST(Hex, WritesLowerCaseDigitsHighNibbleFirst) {
    std::vector<std::uint8_t> const bytes = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(toHex(bytes), "00ab7f");
    EXPECT_EQ(toHex({}), "");
}

TEST(Hex, ParsesAKeyInAnyCase) {
    std::string const lower = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1eff";
    std::string const upper = "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1EFF";
    std::string const mixed = "000102030405060708090a0B0c0D0e0F101112131415161718191A1b1C1d1EfF";
    // Starts without set values; the loop fills bytes 0 to 30 and the line after it byte 31.
    Bytes32 expected;
    for (std::size_t i = 0; i < 31; ++i) expected[i] = static_cast<std::uint8_t>(i);
    expected[31] = 0xFF;
    for (std::string const& text : {lower, upper, mixed}) {
        auto const key = parseHexKey(text);
        ASSERT_TRUE(key.has_value()) << text;
        EXPECT_EQ(*key, expected) << text;
    }
    EXPECT_EQ(toHex(expected), lower);
}

TEST(Hex, RefusesAnythingButSixtyFourDigits) {
    std::string const good(64, 'a');
    // Proves the base text valid, so each refusal below is due to its one change.
    ASSERT_TRUE(parseHexKey(good).has_value());
    struct Case {
        char const* why;
        std::string text;
    };
    // The cases with a wrong character replace a digit and keep the length at 64, so a length
    // check alone would let them through. For example, 31 digits, a blank and 32 digits make 64
    // characters.
    std::vector<Case> const cases = {
        {"63 characters", good.substr(1)},
        {"65 characters", good + "a"},
        {"empty", ""},
        {"leading blank", " " + good.substr(1)},
        {"trailing blank", good.substr(1) + " "},
        {"blank inside", good.substr(0, 31) + " " + good.substr(32)},
        {"a 'g'", good.substr(0, 63) + "g"},
        {"a 'G' first", "G" + good.substr(1)},
        {"a sign", "+" + good.substr(1)},
        {"a line end", good.substr(1) + "\n"},
        {"32 digits", good.substr(32)},
    };
    for (Case const& c : cases) EXPECT_FALSE(parseHexKey(c.text).has_value()) << c.why;
}

}  // namespace
}  // namespace vastrel::net
