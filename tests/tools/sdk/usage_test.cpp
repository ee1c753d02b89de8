// The help of one command, cut from the usage text.

#include "tools/sdk/usage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::sdktool {
namespace {

// Checks that the help of one command is cut from the full usage text at the right lines.
// usageLines splits that text at its line feeds, linesOf joins a range of those lines again, and
// the slice test builds each expected help from a heading, the command's own lines and the closing
// lines. The ranges are fixed numbers, so a line added to or removed from the usage text shifts
// those behind it.
std::vector<std::string> usageLines() {
    std::vector<std::string> lines;
    std::string_view const usage = usageText();
    std::size_t start = 0;
    while (start < usage.size()) {
        std::size_t const end = usage.find('\n', start);
        lines.emplace_back(usage.substr(start, end - start));
        // The usage text has to end with a line feed, so that start lands exactly on its size and
        // the loop ends.
        start = end + 1;
    }
    return lines;
}

// Lines first..last (from 1) with their line feeds.
std::string linesOf(std::size_t first, std::size_t last) {
    std::vector<std::string> const lines = usageLines();
    std::string text;
    for (std::size_t i = first; i <= last; ++i) text += lines[i - 1] + "\n";
    return text;
}

TEST(Usage, FiftyFiveLines) {
    std::string_view const usage = usageText();
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 55);
    EXPECT_TRUE(usage.ends_with("2 for usage errors.\n"));
    std::vector<std::string> const lines = usageLines();
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[48], "");
    EXPECT_EQ(lines[0], "vastrel-sdk: make, check, test and pack Vastrel mods (docs/sdk/README.md).");
}

TEST(Usage, CommandHelpSlices) {
    std::string const closing = "\n" + linesOf(50, 55);
    EXPECT_EQ(commandHelp("check"), "Usage:\n" + linesOf(10, 14) + closing);
    EXPECT_EQ(commandHelp("new"), "Usage:\n" + linesOf(4, 9) + closing);
    EXPECT_EQ(commandHelp("publish"), "Usage:\n" + linesOf(43, 44) + closing);
    EXPECT_EQ(commandHelp("pack"), "Usage:\n" + linesOf(19, 21) + closing);
    EXPECT_EQ(commandHelp("dump"), "Usage:\n" + linesOf(15, 18) + closing);
}

}  // namespace
}  // namespace vastrel::sdktool
