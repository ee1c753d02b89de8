// The text of a native box wrapped at about 80 columns.
#include "client/app/box_text.h"
#include "client/app/classic_options.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

// columns counts characters, not bytes: the row of two-byte letters holds 6 characters in 11 bytes
// and still fits a width of 6.
struct Wrap {
    char const* name;
    std::string text;
    std::size_t columns;
    std::string wrapped;
};

TEST(BoxText, LinesBreakAtBlanksAndKeepTheirParagraphs) {
    Wrap const cases[] = {
        {"short lines stay", "one two\n\nthree", 10, "one two\n\nthree"},
        {"a long line breaks at blanks", "aaa bbb ccc ddd", 7, "aaa bbb\nccc ddd"},
        {"exactly the width fits", "aaaa bbbbb", 10, "aaaa bbbbb"},
        {"a word longer than the width stays whole", "see /a/very/long/path now", 8,
         "see\n/a/very/long/path\nnow"},
        {"letters of several bytes count once", "\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9", 6,
         "\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9"},
        {"runs of blanks become one", "a    b", 10, "a b"},
        {"an indent stays", "  a b c", 5, "  a b\nc"},
        {"a trailing line end stays", "a b\n", 10, "a b\n"},
        {"nothing", "", 10, ""},
    };
    // For example, at width 7 "aaa bbb" fills the line exactly, so the blank before "ccc" becomes
    // the line end.
    for (Wrap const& wrap : cases) {
        SCOPED_TRACE(wrap.name);
        EXPECT_EQ(wrappedForBox(wrap.text, wrap.columns), wrap.wrapped);
    }
}

TEST(BoxText, TheNoCopyOfTheGameBoxIsAtMostEightyColumnsWide) {
    std::string const wrapped = wrappedForBox(noClassicCopyText(""));
    std::size_t lines = 0;
    std::size_t at = 0;
    // The <= also visits the empty line after a final line end; the last pass sets at to size() +
    // 1, which ends the loop.
    while (at <= wrapped.size()) {
        std::size_t end = wrapped.find('\n', at);
        if (end == std::string::npos) end = wrapped.size();
        // The length here is in bytes, so a letter of several bytes would count more than once.
        EXPECT_LE(end - at, kBoxColumns) << wrapped.substr(at, end - at);
        ++lines;
        at = end + 1;
    }
    EXPECT_GT(lines, 6u) << wrapped;
    // Only line ends were put in, in place of blanks.
    std::string unwrapped = wrapped;
    std::string const original = noClassicCopyText("");
    // Positions can be compared one to one because a break replaces a single blank. Line ends that
    // the original already has are left alone, and a difference in length fails the comparison
    // below.
    for (std::size_t i = 0; i < unwrapped.size() && i < original.size(); ++i) {
        if (unwrapped[i] == '\n' && original[i] == ' ') unwrapped[i] = ' ';
    }
    EXPECT_EQ(unwrapped, original);
}

}  // namespace
}  // namespace vastrel::client
