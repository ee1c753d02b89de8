/*
 * Pins the text that format, formatTo and formatRuntime give, for patterns fixed in the code and
 * for patterns that arrive as data.
 */
#include "core/format.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::core {
namespace {

TEST(Format, TheSpecsMessagesUse) {
    // The width is a minimum: 2.500 has five characters and gets three spaces, while 123456.000
    // has ten and is not cut.
    EXPECT_EQ(format("[{:8.3f}]", 2.5), "[   2.500]");
    EXPECT_EQ(format("[{:8.3f}]", 123456.0), "[123456.000]");
    EXPECT_EQ(format("{:016x}", std::uint64_t{0xcbf29ce484222325}), "cbf29ce484222325");
    EXPECT_EQ(format("{:016x}", std::uint64_t{1}), "0000000000000001");
    EXPECT_EQ(format("\\u{:04x}", 0x1f), "\\u001f");
    EXPECT_EQ(format("{} of {}", std::string("one"), std::string_view("two")), "one of two");
    EXPECT_EQ(format("no placeholders"), "no placeholders");
}

TEST(Format, UnqualifiedCallsFindOurs) {
    // Argument-dependent lookup must not see the library's own format().
    std::string const text = format("{}", std::string("x"));
    EXPECT_EQ(text, "x");
}

TEST(Format, AppendsToAnExistingText) {
    std::string out = "turn ";
    formatTo(out, "{}, year {}", 12, 2412);
    EXPECT_EQ(out, "turn 12, year 2412");
}

// A pattern checked only at run time fails by exception: an unclosed brace and a placeholder
// without an argument both throw.
TEST(Format, PatternsFromDataReportMistakes) {
    EXPECT_EQ(formatRuntime("{} gained {}", "Alpha", 3), "Alpha gained 3");
    EXPECT_THROW((void)formatRuntime("{} gained {", "Alpha"), fmt::format_error);
    EXPECT_THROW((void)formatRuntime("{} and {}", "only one"), fmt::format_error);
}

}  // namespace
}  // namespace vastrel::core
