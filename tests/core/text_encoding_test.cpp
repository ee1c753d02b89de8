/*
 * Checks the conversions between UTF-8 and UTF-16 that paths go through, in a strict and a lenient
 * form. The strict functions are called as a pair of passes: with a null buffer and capacity 0
 * they return the length needed, then the same call fills a buffer of that length. Bad input, too
 * much length and too little room make them throw a filesystem_error, which expectPathError
 * inspects. The lenient functions do not refuse bad input but put U+FFFD in its place.
 */
#include "core/text_encoding.h"

#include "core/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace vastrel::core {
namespace {

// Measures first, then fills a buffer of exactly that size. Both passes must give the same count:
// the euro sign, three bytes, gives 1 twice. A mismatch is reported here, besides whatever the
// caller compares.
std::u16string toWide(std::string_view text) {
    std::size_t const n = utf8ToWide(text, nullptr, 0);
    std::u16string out(n, u'\0');
    EXPECT_EQ(utf8ToWide(text, out.data(), out.size()), n);
    return out;
}

// The same two passes the other way, where the count is in bytes: U+1F600, two units, needs 4.
std::string toNarrow(std::u16string_view text) {
    std::size_t const n = wideToUtf8(text, nullptr, 0);
    std::string out(n, '\0');
    EXPECT_EQ(wideToUtf8(text, out.data(), out.size()), n);
    return out;
}

// Runs `f`, expects the path error with `message`, and checks its code.
template <typename F>
void expectPathError(F&& f, std::string_view message) {
    try {
        f();
        // Reached only when `f` returned normally. ADD_FAILURE records the failure and throws no
        // path error, so it does not end in the handler below.
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (std::filesystem::filesystem_error const& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        // The same code is expected whatever the reason, too long as well as badly encoded, so
        // only the message tells the reasons apart.
        EXPECT_EQ(e.code(), std::make_error_code(std::errc::illegal_byte_sequence));
    }
}

struct RoundTrip {
    char const* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(PathConversion, ValidTextsRoundTrip) {
    // The cases lie at the edges of the encoded lengths: one, two, three and four bytes, the last
    // unit below the surrogate pairs' range, and the highest code point. The text with a NUL
    // inside is built with an explicit length, since a constructor that takes only a pointer would
    // stop after the 'a'.
    std::vector<RoundTrip> const cases = {
        {"empty", "", u""},
        {"ascii", "saves/Game 1.gam", u"saves/Game 1.gam"},
        {"a-umlaut", "\xC3\xA4", u"\u00E4"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"last BMP", "\xEF\xBF\xBF", u"\uFFFF"},
        {"surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWide(c.utf8), c.utf16);
        EXPECT_EQ(toNarrow(c.utf16), c.utf8);
    }
}

TEST(PathConversion, EmptyTextNeedsNoBuffer) {
    EXPECT_EQ(utf8ToWide("", nullptr, 0), 0u);
    EXPECT_EQ(wideToUtf8(u"", nullptr, 0), 0u);
}

TEST(PathConversion, InvalidUtf8IsRefused) {
    struct Case {
        char const* name;
        std::string bytes;
    };
    std::vector<Case> const cases = {
        {"Latin-1 a-umlaut", "\xE4"},
        {"lone continuation", "a\x80"},
        {"overlong NUL", "\xC0\x80"},
        {"overlong slash", "\xC1\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF"},
        {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "\xED\xBF\xBF"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
        {"truncated at end", "ab\xE2\x82"},
        {"truncated before ASCII", "\xE2\x82z"},
        {"byte FF", "\xFF"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The measuring pass must already refuse the bytes; no buffer is needed to find the error.
        expectPathError([&] { (void)utf8ToWide(c.bytes, nullptr, 0); }, "a narrow path that is not UTF-8");
        EXPECT_FALSE(isValidUtf8(c.bytes));
    }
}

TEST(PathConversion, UnpairedSurrogatesAreRefused) {
    // Covers a lone half of either kind, a high half before a letter, the halves in the wrong
    // order, and a high half before a complete pair. In the last one the valid pair at the end
    // must not hide the stray unit in front.
    std::vector<std::u16string> const cases = {
        std::u16string(1, char16_t(0xD800)),
        std::u16string(1, char16_t(0xDC00)),
        std::u16string{char16_t(0xD83D), u'a'},
        std::u16string{u'a', char16_t(0xDE00), char16_t(0xD83D)},
        std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
    };
    for (auto const& units : cases)
        expectPathError([&] { (void)wideToUtf8(units, nullptr, 0); }, "a path that is not valid UTF-16");
}

TEST(PathConversion, TooLongInputOrCapacity) {
    // The length is checked before any unit is read, so a view that only
    // claims 2^31 units is enough.
    char const byte = 'a';
    char16_t const unit = u'a';
    // The first refused length is 2^31 = 2147483648; one less is the largest value a signed 32-bit
    // int holds.
    std::size_t const limit = std::size_t{1} << 31;
    expectPathError([&] { (void)utf8ToWide(std::string_view(&byte, limit), nullptr, 0); }, "path too long");
    expectPathError([&] { (void)wideToUtf8(std::u16string_view(&unit, limit), nullptr, 0); }, "path too long");
    char16_t wide[4];
    char narrow[4];
    // Here the text is a single character and the capacity alone is out of range, so the capacity
    // is checked as well as the length.
    expectPathError([&] { (void)utf8ToWide("a", wide, limit); }, "path too long");
    expectPathError([&] { (void)wideToUtf8(u"a", narrow, limit); }, "path too long");
    // A capacity of limit - 1 is still accepted. The view is cut to the one byte that exists, as
    // this call does read its input, and one unit is written.
    EXPECT_EQ(utf8ToWide(std::string_view(&byte, limit - 1).substr(0, 1), wide, limit - 1), 1u);
}

// "ab" needs 2 units and gets room for 1; the euro sign needs 3 bytes and gets 2. The conversion
// throws instead of returning a shortened text.
TEST(PathConversion, BufferTooSmallIsAFailure) {
    char16_t wide[1];
    char narrow[2];
    EXPECT_THROW((void)utf8ToWide("ab", wide, 1), std::filesystem::filesystem_error);
    EXPECT_THROW((void)wideToUtf8(u"\u20AC", narrow, 2), std::filesystem::filesystem_error);
}

TEST(PathConversion, ThrowPathErrorCarriesMessageAndCode) {
    expectPathError([] { throwPathError("path too long"); }, "path too long");
}

TEST(PathConversion, RandomCodePointsRoundTrip) {
    // The fixed seed makes each run draw the same numbers, so a failure can be repeated.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::uint32_t> pick(0, 0x10FFFF);
    for (int round = 0; round < 200; ++round) {
        std::string utf8;
        std::u16string utf16;
        for (int i = 0; i < 20; ++i) {
            char32_t c = pick(random);
            // Surrogates are not characters and would be refused, so the range is moved down by
            // its own size: 0xD800 becomes 0xD000 and 0xDFFF becomes 0xD7FF.
            if (c >= 0xD800 && c <= 0xDFFF) c -= 0x800;
            appendUtf8(utf8, c);
            appendUtf16(utf16, c);
        }
        ASSERT_EQ(toWide(utf8), utf16);
        ASSERT_EQ(toNarrow(utf16), utf8);
    }
}

TEST(Paths, Utf8BytesNameTheFile) {
    std::filesystem::path const p = pathFromUtf8("\xC3\xA4.gam");
    EXPECT_EQ(pathToUtf8(p), "\xC3\xA4.gam");
    // The separator is the platform's own, and is a wide character on Windows, hence the cast.
    EXPECT_EQ(pathToUtf8(p / "x"), std::string("\xC3\xA4.gam") + static_cast<char>(std::filesystem::path::preferred_separator) + "x");
    EXPECT_TRUE(pathFromUtf8("").empty());
}

TEST(LenientConversion, UnpairedSurrogatesBecomeReplacementCharacters) {
    std::u16string const units{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    // The literal is split before the 'b' because b is a hex digit and would be read as part of
    // the escape in front of it.
    EXPECT_EQ(narrowToUtf8(units.data(), units.size()), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(narrowToUtf8(nullptr, 0), "");
    EXPECT_EQ(narrowToUtf8(units.data(), 0), "");
    std::u16string const pair = u"\U0001F600";
    EXPECT_EQ(narrowToUtf8(pair), "\xF0\x9F\x98\x80");
}

TEST(LenientConversion, EachBadSequenceBecomesOneReplacement) {
    // A sequence is cut where it first goes wrong; each maximal bad prefix,
    // and each byte that cannot start one, gives one U+FFFD.
    struct Case {
        char const* name;
        std::string bytes;
        std::u16string expected;
    };
    // E2 82 is a good start of a three-byte sequence, so the two bytes give one U+FFFD and the 'z'
    // after them survives. C0 can start nothing and neither can 80, which makes two. After ED the
    // byte A0 is not allowed, so ED, A0 and 80 are each replaced alone, which makes three.
    std::vector<Case> const cases = {
        {"empty", "", u""},
        {"valid", "\xC3\xA4", u"\u00E4"},
        {"truncated then ASCII", "\xE2\x82z", u"\uFFFDz"},
        {"overlong two bytes", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"truncated four bytes", "\xF0\x9F\x98", u"\uFFFD"},
        {"Latin-1 text", "Caf\xE9", u"Caf\uFFFD"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widenUtf8(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace vastrel::core
