// Unicode to the Windows-1252 bytes the game's fonts are indexed by.
#include "media/cp1252.h"

#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace vastrel::client
