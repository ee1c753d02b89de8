/*
 * Checks the two text-to-value parsers through tables of text and expected result, where nullopt
 * means the text was refused. Both parsers must account for the whole text, so a stray letter or a
 * number past the range gives no value instead of a partial one.
 */
#include "datafile/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vastrel::datafile {
namespace {

// The range limits are tested in pairs: INT64_MAX and INT64_MIN parse, and the number one further
// out on either side is refused, not clamped. Blanks are not trimmed here.
TEST(ParseInteger, Forms) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    };
    Case const cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"+-42", -42},   // the "-" of the rest after the one "+"
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-", std::nullopt},
        {"", std::nullopt},
        {"++42", std::nullopt},  // only one "+"
        {"-+42", std::nullopt},
        {"--42", std::nullopt},
        {"42 ", std::nullopt},
        {" 42", std::nullopt},
        {"4 2", std::nullopt},
        {"42x", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"9223372036854775808", std::nullopt},  // past the 64-bit range
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (auto const& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << "'" << c.text << "'";
}

// Blanks around the words are dropped, but a digit must be the entire text: "  true\t" is true
// while " 1" has no value.
TEST(ParseBool, WordsInAnyCaseDigitsOnlyAlone) {
    struct Case {
        std::string text;
        std::optional<bool> value;
    };
    Case const cases[] = {
        {"True", true},   {"TRUE", true},  {"  true\t", true}, {"1", true},
        {"False", false}, {"false", false}, {" FALSE ", false}, {"0", false},
        {" 1", std::nullopt}, {"0 ", std::nullopt}, {"yes", std::nullopt}, {"2", std::nullopt},
        {"", std::nullopt}, {"tru e", std::nullopt}, {"+1", std::nullopt},
    };
    for (auto const& c : cases) EXPECT_EQ(parseBool(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace vastrel::datafile
