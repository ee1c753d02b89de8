// Unicode to the Windows-1252 bytes the game's fonts are indexed by, and
// the game's Windows-1252 text files back to Unicode.
#include "media/cp1252.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace vastrel::client {
namespace {

TEST(ToCp1252, TheCodePageAndNothingElse) {
    struct Case {
        char32_t codePoint;
        std::uint8_t byte;
    };
    for (Case const& c : {Case{U'A', 'A'}, Case{0x00, 0x00}, Case{0x7F, 0x7F}, Case{0x20AC, 0x80},
                          Case{0x201A, 0x82}, Case{0x2019, 0x92}, Case{0x2122, 0x99}, Case{0x017E, 0x9E},
                          Case{0x0178, 0x9F}, Case{0x00A0, 0xA0}, Case{0x00E9, 0xE9}, Case{0x00FF, 0xFF},
                          Case{0x0080, 0}, Case{0x0081, 0}, Case{0x009F, 0}, Case{0x0100, 0},
                          Case{0xFFFD, 0}, Case{0x1F600, 0}, Case{0x110000, 0}}) {
        EXPECT_EQ(toCp1252(c.codePoint), c.byte) << std::hex << std::uint32_t(c.codePoint);
    }
    // Beyond U+00FF only the 27 of 0x80 to 0x9F, each a byte of its own.
    std::set<std::uint8_t> high;
    for (char32_t codePoint = 0x100; codePoint < 0x10000; ++codePoint) {
        std::uint8_t const byte = toCp1252(codePoint);
        if (byte == 0) continue;
        EXPECT_TRUE(high.insert(byte).second) << std::hex << std::uint32_t(codePoint);
        EXPECT_GE(byte, 0x80);
        EXPECT_LE(byte, 0x9F);
    }
    EXPECT_EQ(high.size(), 27u);
}

TEST(FromCp1252, EveryByteAndTheWayBack) {
    // The five bytes the code page leaves unassigned read as '?'; every
    // other byte above 127 goes back to itself through toCp1252.
    std::set<std::uint8_t> const unassigned{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (unsigned byte = 0; byte < 256; ++byte) {
        char32_t const codePoint = fromCp1252(static_cast<std::uint8_t>(byte));
        if (unassigned.contains(static_cast<std::uint8_t>(byte))) {
            EXPECT_EQ(codePoint, U'?') << byte;
        } else {
            EXPECT_EQ(toCp1252(codePoint), byte) << byte;
        }
    }
    EXPECT_EQ(fromCp1252(0x80), U'\u20AC');
    EXPECT_EQ(fromCp1252(0xE9), U'\u00E9');
}

TEST(FromCp1252, TextBecomesUtf8) {
    std::array<std::uint8_t, 6> const bytes{'A', 0x80, 0x81, 0xE9, 0x9F, 0x00};
    EXPECT_EQ(cp1252ToUtf8(bytes), std::string("A\xE2\x82\xAC?\xC3\xA9\xC5\xB8") + std::string(1, '\0'));
    EXPECT_EQ(cp1252ToUtf8({}), "");
}

}  // namespace
}  // namespace vastrel::client
