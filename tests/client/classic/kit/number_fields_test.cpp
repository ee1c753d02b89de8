// The classic number field: stepping within a range and reading typed text.

#include "client/classic/kit/number_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The two ends of the type, where a plain addition or subtraction of the step would overflow,
// which is undefined for signed integers.
constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kBottom = std::numeric_limits<std::int64_t>::min();

TEST(NumberFields, AStepStaysInTheRange) {
    struct Case {
        std::int64_t value;
        NumberRange range;
        bool up;
        std::int64_t expected;
    };
    // The values are step, minimum and maximum. 48 up would be 53 and is cut to 50; 400 down gives
    // 50, not 395.
    NumberRange const fives{5, 10, 50};
    // With the maximum below the minimum, the minimum wins for every value and direction tried.
    NumberRange const upsideDown{5, 10, 0};
    NumberRange const everything{1, kBottom, kTop};
    // The last rows use steps as large as the type. The lowest value plus the highest is exactly
    // -1, which fits, while 0 minus the lowest does not fit and becomes the maximum.
    std::vector<Case> const cases = {
        {48, fives, true, 50},
        {12, fives, false, 10},
        {30, fives, true, 35},
        {30, fives, false, 25},
        {400, fives, false, 50},  // a value from outside comes back in
        {-7, fives, true, 10},
        {30, upsideDown, true, 10},
        {30, upsideDown, false, 10},
        {-30, upsideDown, true, 10},
        {kTop, everything, true, kTop},
        {kBottom, everything, false, kBottom},
        {kTop - 1, NumberRange{kTop, 0, kTop}, true, kTop},
        {kBottom, NumberRange{kTop, kBottom, 0}, true, -1},
        {0, NumberRange{kBottom, kBottom, kTop}, false, kTop},
        {-1, NumberRange{kBottom, kBottom, kTop}, true, kBottom},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(stepNumber(c.value, c.range, c.up), c.expected)
            << c.value << (c.up ? " up in " : " down in ") << c.range.step << "/" << c.range.minimum << ".."
            << c.range.maximum;
    }
}

// The result is the number times ten to the power of `decimals`: "12.5" with 2 gives 1250. Reading
// stops at the first character that does not fit and keeps what came before, so "7x" gives 700;
// without a single digit there is no number at all.
TEST(NumberFields, TypedTextReadsAsFixedPoint) {
    struct Case {
        std::string text;
        std::int32_t decimals;
        std::optional<std::int64_t> expected;
    };
    std::vector<Case> const cases = {
        {"12.5", 2, 1250},
        {"1,234", 2, 123400},
        {" -3.999", 2, -399},
        {"7x", 2, 700},
        {"-", 2, std::nullopt},
        {".", 2, std::nullopt},
        {"", 0, std::nullopt},
        {" \t ", 0, std::nullopt},
        {"+-5", 0, std::nullopt},
        {"1 000 000", 0, 1'000'000},
        {"3.14159", 2, 314},
        {"+.5", 1, 5},
        {"\t+42", 0, 42},
        {"1.5", 0, 1},            // decimals beyond those asked are ignored, not rounded
        {"2.5.1", 3, 2500},       // a second point stops the reading
        {"2.5,1", 3, 2500},       // so does grouping after the point
        {"2.5 1", 3, 2500},
        {"- 1,2", 0, -12},
        {"12", -3, 12},           // no decimals asked: a whole number
        {"0", 5, 0},
        {"25", 40, 250'000'000'000'000'000},  // the padding stops past 10^17 too
    };
    for (Case const& c : cases) {
        EXPECT_EQ(parseNumber(c.text, c.decimals), c.expected) << "'" << c.text << "' with " << c.decimals;
    }
}

TEST(NumberFields, TwentyFiveDigitsNeverOverflow) {
    // Only the first 18 digits are kept and the rest are dropped without scaling, so the result
    // always fits 64 bits. Further digits do not make the text invalid.
    EXPECT_EQ(parseNumber(std::string(25, '9'), 0), 999'999'999'999'999'999);
    EXPECT_EQ(parseNumber("1" + std::string(24, '0'), 0), 100'000'000'000'000'000);
    EXPECT_EQ(parseNumber("-" + std::string(25, '9'), 3), -999'999'999'999'999'999);
    EXPECT_EQ(parseNumber(std::string(25, '9') + ".5", 2), 999'999'999'999'999'999);
    // The 17 whole digits leave room for one decimal: the 8 is taken and the 9 is dropped, though
    // two were asked for.
    EXPECT_EQ(parseNumber("12345678901234567.89", 2), 123'456'789'012'345'678);
}

}  // namespace
}  // namespace vastrel::client::classic
