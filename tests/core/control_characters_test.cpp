#include "core/control_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::core {
namespace {

using namespace std::string_literals;

TEST(ControlCharacters, AreEscapedAndEverythingElseIsKept) {
    struct Case {
        std::string text;
        std::string shown;
    };
    Case const cases[] = {
        {"", ""},
        {"Plain text, tabs\tand back\\slashes", "Plain text, tabs\tand back\\slashes"},
        {"\x1B[31mRED", "\\x1B[31mRED"},
        {"a\0b"s, "a\\x00b"},
        {"line\r\nnext", "line\\x0D\\x0Anext"},
        {"\x7F", "\\x7F"},
        // U+00FC stays; U+0080 and U+009F (C1) are escaped by their code.
        {"Br\xC3\xBC" "cke \xC2\x80 \xC2\x9F", "Br\xC3\xBC" "cke \\x80 \\x9F"},
        // U+00A0 is the first character past the C1 block.
        {"\xC2\xA0\xE2\x82\xAC", "\xC2\xA0\xE2\x82\xAC"},
        // Bytes that are no UTF-8 never reach the terminal raw.
        {"\x80\xFF", "\\x80\\xFF"},
        {"cut \xE2\x82", "cut \\xE2\\x82"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(escapeControlCharacters(c.text), c.shown) << c.text;
        EXPECT_EQ(isFreeOfControlCharacters(c.text), c.text == c.shown) << c.text;
    }
}

TEST(ControlCharacters, AppendKeepsWhatIsThere) {
    std::string out = "error: ";
    appendEscapingControlCharacters(out, "\x1B]0;title\x07");
    EXPECT_EQ(out, "error: \\x1B]0;title\\x07");
}

}  // namespace
}  // namespace vastrel::core
