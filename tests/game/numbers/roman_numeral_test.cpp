/*
 * Compares romanNumeral with fixed strings over small numbers, the subtractive pairs and both ends
 * of the 32-bit range, where the result is either empty or millions of letters long.
 */
#include "game/numbers/roman_numeral.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

TEST(RomanNumeralTest, WritesEachSymbolGreedily) {
    struct Case {
        std::int32_t n;
        std::string expected;
    };
    // There is no symbol above M, so 4000 is a fourth M, not a subtractive pair.
    std::vector<Case> const cases{
        {1, "I"},      {2, "II"},     {3, "III"},  {4, "IV"},       {5, "V"},      {9, "IX"},
        {14, "XIV"},   {30, "XXX"},   {40, "XL"},  {49, "XLIX"},    {90, "XC"},    {400, "CD"},
        {444, "CDXLIV"}, {900, "CM"}, {1999, "MCMXCIX"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(romanNumeral(c.n), c.expected) << c.n;
    }
}

TEST(RomanNumeralTest, NothingForZeroOrLess) {
    for (std::int32_t const n : {0, -1, -5, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(romanNumeral(n), "") << n;
    }
}

TEST(RomanNumeralTest, LargestNumberIsThousandsOfM) {
    std::string const text = romanNumeral(std::numeric_limits<std::int32_t>::max());
    // 2147483647 = 2147483 thousands and 647 = DCXLVII.
    ASSERT_EQ(text.size(), 2147483u + 7u);
    // The first other letter at index 2147483 shows that everything before it is an M.
    EXPECT_EQ(text.find_first_not_of('M'), 2147483u);
    EXPECT_EQ(text.substr(2147483), "DCXLVII");
}

}  // namespace
}  // namespace vastrel::game
