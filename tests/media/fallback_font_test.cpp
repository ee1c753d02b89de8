// The built-in font: its metrics, 95 glyphs each a blank column right and a
// blank row 0, capitals five rows high above the baseline, and '?' for the
// bytes it lacks.
#include "media/raster_font.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

// Draws one row as text, '#' for a nonzero pixel byte and '.' for zero, reading rows of
// glyph.width bytes without padding. There is no bounds check, so y must lie inside the glyph; the
// big loop below asserts the pixel count before it calls this.
std::string rowOf(RasterGlyph const& glyph, int y) {
    std::string row;
    for (int x = 0; x < glyph.width; ++x) {
        row += glyph.pixels[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)] ? '#' : '.';
    }
    return row;
}

TEST(FallbackFont, VastrelTiny) {
    RasterFont const& font = fallbackFont();
    EXPECT_EQ(&fallbackFont(), &font) << "made once";
    EXPECT_EQ(font.name, "Vastrel Tiny");
    EXPECT_EQ(font.height, 8);
    EXPECT_EQ(font.ascent, 6);
    EXPECT_EQ(font.internalLeading, 0);
    EXPECT_EQ(font.points, 6);
    EXPECT_EQ(font.weight, 400);
    EXPECT_FALSE(font.italic);
    EXPECT_EQ(font.firstChar, 32);
    EXPECT_EQ(font.lastChar, 126);
    // The default lies just below firstChar, so it has no glyph of its own; the last loop shows
    // that byte 31 still draws as '?'.
    EXPECT_EQ(font.defaultChar, 31);
    // 126 - 32 + 1 = 95. The loop below takes index i as character 32 + i, so 'A' (65) sits at
    // index 33.
    ASSERT_EQ(font.glyphs.size(), 95u);

    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        RasterGlyph const& glyph = font.glyphs[i];
        char const c = static_cast<char>(32 + i);
        ASSERT_GE(glyph.width, 2) << c;
        ASSERT_LE(glyph.width, 6) << c;
        // An assert, because rowOf reads rows 0 to 7: a glyph 4 wide needs 32 bytes.
        ASSERT_EQ(glyph.pixels.size(), std::size_t(glyph.width) * 8) << c;
        EXPECT_EQ(rowOf(glyph, 0), std::string(std::size_t(glyph.width), '.')) << c;
        bool ink = false;
        for (int y = 0; y < 8; ++y) {
            EXPECT_EQ(rowOf(glyph, y).back(), '.') << c << " row " << y;
            ink = ink || rowOf(glyph, y).find('#') != std::string::npos;
        }
        EXPECT_EQ(ink, c != ' ') << c;
        // Only the characters that reach below the baseline use rows 6 and 7.
        bool const below = rowOf(glyph, 6).find('#') != std::string::npos ||
                           rowOf(glyph, 7).find('#') != std::string::npos;
        EXPECT_EQ(below, std::string_view(",;_gjpqy|").find(c) != std::string_view::npos) << c;
    }

    RasterGlyph const* const a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    std::string const rows[8] = {"....", ".#..", "#.#.", "###.", "#.#.", "#.#.", "....", "...."};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(rowOf(*a, y), rows[y]) << y;

    // Pointers are compared, so these bytes must yield the very glyph of '?', not a lookalike. The
    // list takes both neighbours of the range, 31 and 127, and bytes above ASCII.
    for (int byte : {0, 31, 127, 0x80, 0xE9, 255}) {
        EXPECT_EQ(font.glyph(static_cast<std::uint8_t>(byte)), font.glyph('?')) << byte;
    }
}

}  // namespace
}  // namespace vastrel::client
