/*
 * Checks how an argument list becomes the single string that Windows programs split up again,
 * first for one argument and then for whole lines.
 */
#include "core/windows_command_line.h"

#include <gtest/gtest.h>

namespace vastrel::core {
namespace {

TEST(QuoteWindowsArgument, QuotesOnlyWhatNeedsIt) {
    struct Case {
        std::string argument;
        std::string expected;
    };
    Case const cases[] = {
        {"a", "a"},
        {"C:\\dir\\", "C:\\dir\\"},
        {"", "\"\""},
        {"x y", "\"x y\""},
        {"tab\there", "\"tab\there\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"vertical\vtab", "\"vertical\vtab\""},
        {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\\\b c", "\"a\\\\b c\""},
        {"\xC3\xA4 \xC3\xB6", "\"\xC3\xA4 \xC3\xB6\""},
    };
    for (Case const& c : cases) EXPECT_EQ(quoteWindowsArgument(c.argument), c.expected) << c.argument;
}

TEST(WindowsCommandLine, JoinsQuotedArgumentsWithSpaces) {
    EXPECT_EQ(windowsCommandLine({"a", "b", "x y", ""}, ""), u"a b \"x y\" \"\"");
    EXPECT_EQ(windowsCommandLine({"C:\\Program Files\\Vastrel\\vastrel.exe", "--mod", "m"}, ""),
              u"\"C:\\Program Files\\Vastrel\\vastrel.exe\" --mod m");
    EXPECT_EQ(windowsCommandLine({"\xC3\xA4"}, ""), u"\u00e4");
}

TEST(WindowsCommandLine, ShellCommandIsPassedAsTyped) {
    EXPECT_EQ(windowsCommandLine({"ignored"}, "python \"my bot.py\" --slot 2"),
              u"cmd.exe /d /s /c \"python \"my bot.py\" --slot 2\"");
}

TEST(WindowsCommandLine, NothingToStart) {
    EXPECT_EQ(windowsCommandLine({}, ""), std::nullopt);
}

}  // namespace
}  // namespace vastrel::core
