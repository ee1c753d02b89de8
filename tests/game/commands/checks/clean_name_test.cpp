/*
 * Runs cleanName over a table of byte strings and compares each result with the exact bytes
 * expected. Together the rows fix how its rules combine: control characters and invalid UTF-8
 * bytes vanish, spaces at either end go, and what is left is held to 128 bytes without splitting a
 * character.
 */
#include "game/commands/checks/clean_name.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game {
namespace {

// Parentheses matter: braces would pick the initializer-list constructor instead of the repeat
// count.
std::string as(std::size_t count, char c) { return std::string(count, c); }

// The limit counts bytes, not characters: 127 letters plus the two bytes C3 A9 would make 129, so
// the whole character goes, while 126 plus 2 is exactly 128 and stays.
TEST(CleanName, DropsControlsTrimsAndCutsOnCharacterBoundaries) {
    struct Case {
        char const* what;
        std::string given;
        std::string expected;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\x7fD"
    // would be read as one escape.
    Case const cases[] = {
        {"plain", "Scout", "Scout"},
        {"surrounding spaces", "  Scout  ", "Scout"},
        {"inner spaces stay", "Deep  Space", "Deep  Space"},
        {"controls and DEL", "A\tB\nC\x7f" "D\x01", "ABCD"},
        {"an address split by a tab and a line break joins", "ann\t.lee@\r\nexample.org", "ann.lee@example.org"},
        {"only spaces", "    ", ""},
        {"empty", "", ""},
        {"controls around spaces", "\x01 Name \x02", "Name"},
        {"multibyte kept", "\xC3\x9C" "ber", "\xC3\x9C" "ber"},
        // U+009B opens a control sequence as ESC [ does; from U+00A0 on nothing is a control.
        {"C1 controls dropped", "A\xC2\x80" "B\xC2\x9B" "2JC\xC2\x85", "AB2JC"},
        {"the first letters past C1 kept", "\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},
        {"C1 controls do not count toward the length", "\xC2\x9B" + as(128, 'a'), as(128, 'a')},
        {"invalid bytes dropped", "A\xFF" "B\xC3", "AB"},
        {"long cut to 128", as(200, 'a'), as(128, 'a')},
        {"exactly 128", as(128, 'a'), as(128, 'a')},
        {"two-byte character that would straddle", as(127, 'a') + "\xC3\xA9", as(127, 'a')},
        {"two-byte character that fits", as(126, 'a') + "\xC3\xA9", as(126, 'a') + "\xC3\xA9"},
        {"four-byte character that would straddle", as(125, 'a') + "\xF0\x9F\x9A\x80", as(125, 'a')},
        {"a cut behind a space leaves no space", as(127, 'a') + " bbb", as(127, 'a')},
        {"controls do not count toward the length", as(10, '\x01') + as(128, 'a'), as(128, 'a')},
        {"leading spaces do not count toward the length", "   " + as(128, 'a'), as(128, 'a')},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cleanName(c.given), c.expected);
    }
}

}  // namespace
}  // namespace vastrel::game
