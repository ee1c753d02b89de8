// Combat backgrounds on the OpenGL device: two seeds of the Reef tiles and
// the star map's corner for a set without tiles, each shown at a ninth of
// its size, and lines of text in the built-in font, held against the
// stored picture.
#include "client/textures/texture_cache.h"

#include "client/gfx/stored_picture.h"
#include "client/gfx/window_fixture.h"
#include "media/raster_font.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::client {
namespace {

using gfx::test::ListBuilder;
using gfx::test::Rect;

// A glyph has to fit its cell, as the copy into the atlas does not clip: a wider one would run
// into its right neighbour.
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 8;
constexpr int kAtlasColumns = 16;

// The font's glyphs in cells of one texture, white ink on transparency.
gfx::TextureHandle fontAtlas(gfx::Device& device, RasterFont const& font) {
    // Rounds up so that a part-filled last row still gets its space: 95 glyphs give (95 + 15) / 16
    // = 6 rows, a texture of 96 by 48.
    int const rows = (static_cast<int>(font.glyphs.size()) + kAtlasColumns - 1) / kAtlasColumns;
    int const width = kAtlasColumns * kCellWidth;
    int const height = rows * kCellHeight;
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        RasterGlyph const& glyph = font.glyphs[i];
        // Glyph 17 lands in column 1 of row 1, with its corner at 6, 8.
        int const left = static_cast<int>(i % kAtlasColumns) * kCellWidth;
        int const top = static_cast<int>(i / kAtlasColumns) * kCellHeight;
        for (int y = 0; y < font.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                if (glyph.pixels[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)] == 0) continue;
                std::size_t const at = (std::size_t(top + y) * std::size_t(width) + std::size_t(left + x)) * 4;
                // White ink lets the colour given to each quad tint the text, so one atlas serves
                // lines of different colours.
                pixels[at] = pixels[at + 1] = pixels[at + 2] = pixels[at + 3] = 255;
            }
        }
    }
    // The caller owns the texture and has to destroy it.
    return device.createTexture(gfx::TextureDesc{width, height, gfx::TextureFilter::Nearest, "tiny"}, pixels.data());
}

class CombatBackgroundScene : public gfx::test::DeviceTest {
protected:
    // Every picture has its own texture and so gets its own draw command. A failed assertion
    // leaves only this helper; the test goes on to the next picture.
    void place(Picture const& picture, float x, float y, float side) {
        ASSERT_FALSE(picture.empty()) << "at " << x << ", " << y;
        list.quad({x, y, side, side}, {255, 255, 255, 255}).command(picture.texture);
    }

    // One line of text from (x, y), each pixel of the font `scale` pixels.
    void write(RasterFont const& font, gfx::TextureHandle atlas, std::string_view text, float x, float y,
               float scale, gfx::test::Rgba colour) {
        float const atlasWidth = kAtlasColumns * kCellWidth;
        // The row count has to be worked out as in fontAtlas, or the texture coordinates would
        // miss the cells.
        float const atlasHeight = float((font.glyphs.size() + kAtlasColumns - 1) / kAtlasColumns) * kCellHeight;
        for (char c : text) {
            RasterGlyph const* const glyph = font.glyph(static_cast<std::uint8_t>(c));
            ASSERT_NE(glyph, nullptr);
            // The glyph's place in the atlas is its index in the font, taken from the pointer's
            // distance to the first glyph; this needs `glyph` to point into `font.glyphs`.
            auto const index = static_cast<std::size_t>(glyph - font.glyphs.data());
            // Left, top, width and height as fractions of the atlas. In one of 96 by 48, glyph 17
            // starts at 6/96 and 8/48. Only the glyph's own width is taken, not the whole cell.
            Rect const uv{float(index % kAtlasColumns) * kCellWidth / atlasWidth,
                          float(index / kAtlasColumns) * kCellHeight / atlasHeight, float(glyph->width) / atlasWidth,
                          float(font.height) / atlasHeight};
            list.quad({x, y, float(glyph->width) * scale, float(font.height) * scale}, colour,
                      gfx::VertexMode::Textured, 0, uv);
            // No extra spacing is added: a glyph 5 pixels wide at scale 2 moves the next one by
            // 10.
            x += float(glyph->width) * scale;
        }
        // One command covers the whole line, since its quads share the atlas.
        list.command(atlas);
    }

    ListBuilder list;
};

TEST_F(CombatBackgroundScene, MatchesTheStoredPicture) {
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    textures.setFilter(gfx::TextureFilter::Nearest);
    place(textures.combatBackground("Reef", 1), 2, 2, 48);
    place(textures.combatBackground("Reef", 2), 56, 2, 48);
    place(textures.combatBackground("", 1), 110, 2, 48);

    RasterFont const& tiny = fallbackFont();
    gfx::TextureHandle const atlas = fontAtlas(*device, tiny);
    ASSERT_NE(atlas, 0u);
    write(tiny, atlas, "Vastrel Tiny", 2, 56, 2, {255, 230, 120, 255});
    write(tiny, atlas, "Quick brown fox: 0123456789?", 2, 78, 1, {255, 255, 255, 255});
    write(tiny, atlas, "jumps (over) lazy dogs; 42%!", 2, 88, 1, {120, 220, 255, 255});

    std::optional<gfx::Capture> const capture = gfx::test::drawFrame(*device, {0.35f, 0.35f, 0.35f, 1}, {list.list()});
    // The atlas has to live until the frame is drawn. It is destroyed ahead of the assertion,
    // which would otherwise return early and leave it behind.
    device->destroyTexture(atlas);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "combat_background_scene.png", "client/combat_background_scene.png");
}

}  // namespace
}  // namespace vastrel::client
