// Raster font faces in Dear ImGui's atlas on a context without a window:
// the size a face enters at, the metrics and glyphs of its sizes scaled by
// whole blocks, and which code points it shows through its Windows-1252
// bytes.
#include "client/app/bitmap_fonts.h"

#include "client/script/headless_imgui.h"
#include "client/test_faces.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace vastrel::client::classic {
namespace {

using client::script::test::HeadlessImGui;
using client::test::FaceShape;
using client::test::testFace;

// The classic body text's shape: 13 high with 2 rows of internal leading,
// characters 32 to 133; 'A' 6 wide with ink where x + y is even, the euro
// sign (128) 7 wide, 'i' 1 wide, DEL (127) with no columns.
FaceShape bodyShape() {
    FaceShape shape;
    shape.name = "Body Face";
    shape.height = 13;
    shape.ascent = 11;
    shape.internalLeading = 2;
    shape.lastChar = 133;
    shape.width = [](std::uint8_t c) {
        switch (c) {
        case 'A': return 6;
        case 128: return 7;
        case 'i': return 1;
        case 127: return 0;
        default: return 4;
        }
    };
    shape.ink = [](std::uint8_t, std::int32_t x, std::int32_t y) { return (x + y) % 2 == 0; };
    return shape;
}

// One frame's glyph of the font at a size; the atlas builds on demand.
class BitmapFonts : public ::testing::Test {
protected:
    ImFontAtlas& atlas() { return *ImGui::GetIO().Fonts; }
    ImFontGlyph* glyph(ImFont* font, float size, ImWchar c) { return font->GetFontBaked(size)->FindGlyphNoFallback(c); }
    // The alpha of a pixel of a glyph in the atlas texture.
    int alphaAt(ImFontGlyph const& g, int x, int y) {
        ImTextureRect const* rect = ImFontAtlasPackGetRect(&atlas(), g.PackId);
        ImTextureData* texture = atlas().TexData;
        auto const* pixel = static_cast<unsigned char const*>(texture->GetPixelsAt(rect->x + x, rect->y + y));
        return texture->Format == ImTextureFormat_Alpha8 ? pixel[0] : pixel[3];
    }

    HeadlessImGui imgui;
};

TEST_F(BitmapFonts, AFaceEntersAtItsHeightLessItsLeading) {
    ImFont* const font = addBitmapFont(atlas(), testFace(bodyShape()));
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->Sources.Size, 1);
    ImFontConfig const& source = *font->Sources[0];
    EXPECT_EQ(source.SizePixels, 11.0f);
    EXPECT_EQ(font->LegacySize, 11.0f);
    EXPECT_TRUE(source.PixelSnapH);
    EXPECT_EQ(std::string(source.FontLoader->Name), "bitmap font");
    EXPECT_EQ(source.FontLoader, &bitmapFontLoader());
    EXPECT_EQ(std::string(font->GetDebugName()), "Body Face");

    // Leading as high as the face: size 1, never 0.
    FaceShape flat = bodyShape();
    flat.internalLeading = 13;
    EXPECT_EQ(addBitmapFont(atlas(), testFace(flat))->Sources[0]->SizePixels, 1.0f);
}

TEST_F(BitmapFonts, TwiceTheSizeDrawsEachFacePixelAsATwoByTwoBlock) {
    ImFont* const font = addBitmapFont(atlas(), testFace(bodyShape()));
    ImGui::NewFrame();
    ImFontBaked* const baked = font->GetFontBaked(22);
    EXPECT_EQ(baked->Ascent, 18.0f);   // (11 - 2) * 2
    EXPECT_EQ(baked->Descent, -4.0f);  // (13 - 11) * 2
    ImFontGlyph const* a = glyph(font, 22, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->AdvanceX, 12.0f);
    EXPECT_TRUE(a->Visible);
    EXPECT_EQ(a->X0, 0.0f);
    EXPECT_EQ(a->X1, 12.0f);
    // The leading's 4 rows lie above the line.
    EXPECT_EQ(a->Y0, -4.0f);
    EXPECT_EQ(a->Y1, 22.0f);
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool const ink = (x / 2 + y / 2) % 2 == 0;
            ASSERT_EQ(alphaAt(*a, x, y), ink ? 255 : 0) << "at " << x << ", " << y;
        }
    }
    ImGui::EndFrame();
}

TEST_F(BitmapFonts, AGlyphWithColumnsKeepsOneAtASizeThatRoundsItAway) {
    ImFont* const font = addBitmapFont(atlas(), testFace(bodyShape()));
    ImGui::NewFrame();
    // At 4 pixels a face pixel is 4/11 of one: 'i' rounds to 0 columns.
    ImFontGlyph const* i = glyph(font, 4, 'i');
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->AdvanceX, 1.0f);
    EXPECT_EQ(i->X1 - i->X0, 1.0f);
    EXPECT_EQ(i->Y1 - i->Y0, 5.0f);  // 13 rows * 4/11, rounded
    // A glyph of no columns advances nothing and draws nothing.
    ImFontGlyph const* empty = glyph(font, 22, 127);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->AdvanceX, 0.0f);
    EXPECT_FALSE(empty->Visible);
    ImGui::EndFrame();
}

TEST_F(BitmapFonts, CodePointsReachTheFaceThroughTheirWindows1252Bytes) {
    FaceShape narrow = bodyShape();
    narrow.lastChar = 128;  // no ellipsis (133)
    ImFont* const font = addBitmapFont(atlas(), testFace(narrow));
    ImGui::NewFrame();
    struct Case {
        ImWchar codepoint;
        bool shown;
        float advance;  // at the face's own size
    };
    Case const cases[] = {
        {'A', true, 6},
        {0x20AC, true, 7},  // the euro sign, byte 128
        {0x2026, false, 0},  // the ellipsis, byte 133, past the face's last
        {0x0416, false, 0},  // Cyrillic: no byte in the code page
        {0x0080, false, 0},  // a control code the code page leaves empty
        {0x1F, false, 0},    // below the face's first
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.codepoint);
        EXPECT_EQ(font->IsGlyphInFont(c.codepoint), c.shown);
        ImFontGlyph const* g = glyph(font, 11, c.codepoint);
        ASSERT_EQ(g != nullptr, c.shown);
        if (g != nullptr) {
            EXPECT_EQ(g->AdvanceX, c.advance);
        }
    }
    ImGui::EndFrame();
}

}  // namespace
}  // namespace vastrel::client::classic
