// Texts fitted to classic widths, on a Dear ImGui context without a window
// and raster faces whose every glyph is 5 pixels wide at size 10: the font
// shrinks to its minimum, then the text is cut whole code point by whole
// code point with the ellipsis the font has; the drawn forms record their
// lesson tags and reserve their room.
#include "client/app/bitmap_fonts.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/painter.h"

#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "client/test_faces.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using client::test::FaceShape;

// Characters 32 to 126 (no U+2026: "..." is the ellipsis), or 32 to 133
// (U+2026 is byte 133).
FaceShape monospace(bool withEllipsis) {
    FaceShape shape;
    shape.lastChar = withEllipsis ? 133 : 126;
    return shape;
}

// Every byte sequence of the text is a whole UTF-8 code point.
bool wholeUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto const lead = static_cast<unsigned char>(text[i]);
        std::size_t const length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

class FittedText : public ::testing::Test {
protected:
    FittedText() {
        plain = addBitmapFont(*ImGui::GetIO().Fonts, client::test::testFace(monospace(false)));
        withEllipsis = addBitmapFont(*ImGui::GetIO().Fonts, client::test::testFace(monospace(true)));
        ImGui::NewFrame();
    }
    ~FittedText() override { ImGui::EndFrame(); }

    script::test::HeadlessImGui imgui;
    ImFont* plain = nullptr;
    ImFont* withEllipsis = nullptr;
};

TEST_F(FittedText, ShrinksThenCutsAsTheRoomAsks) {
    struct Case {
        char const* name;
        bool ellipsisGlyph;
        std::string text;
        float minSize;
        float width;
        float maxSize;
        std::string fitted;
        float fontSize;
        bool cut;
    };
    // At size 10 a character is 5 wide; at 9, 5; at 8, 4.
    Case const cases[] = {
        {"fits exactly at the start size", false, "Fleet", 10, 25, 0, "Fleet", 10, false},
        {"fits at the cap", false, "Fleet", 5, 100, 8, "Fleet", 8, false},
        {"no width never cuts", false, "Fleet Alpha", 10, 0, 0, "Fleet Alpha", 10, false},
        {"a negative width never cuts", false, "Fleet Alpha", 10, -5, 0, "Fleet Alpha", 10, false},
        {"a cap below the minimum starts at the minimum", false, "Fleet", 8, 0, 6, "Fleet", 8, false},
        {"shrinks once in proportion", false, "Fleet", 5, 20, 0, "Fleet", 8, false},
        {"then in steps", false, "Fleet", 5, 22.5f, 0, "Fleet", 8, false},  // 9 rounds 4.5 up
        {"cut at the minimum", false, "Fleet Alpha", 8, 20, 0, "Fl...", 8, true},
        {"spaces only: the ellipsis alone", false, "     ", 10, 10, 0, "...", 10, true},
        {"spaces only, the font's own ellipsis", true, "     ", 10, 3, 0, "\xE2\x80\xA6", 10, true},
        {"blanks before the cut dropped", false, "ab   cdef", 10, 40, 0, "ab...", 10, true},
        {"U+2026 when the font has it", true, "Fleet Alpha", 10, 30, 0, "Fleet\xE2\x80\xA6", 10, true},
        {"a multi-byte last character goes whole", true, "Ab\xC3\xA9x", 10, 17, 0, "Ab\xE2\x80\xA6", 10, true},
        {"no room at all", false, "Fleet", 10, 1, 0, "...", 10, true},
    };
    // One result reused for every case, as an owner keeps it from frame to
    // frame: what a case before left in it never shows.
    FitResult kept;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FitResult const fit = fitText(c.ellipsisGlyph ? withEllipsis : plain, 10, c.minSize, 1, c.text, c.width,
                                      c.maxSize);
        fitTextInto(kept, c.ellipsisGlyph ? withEllipsis : plain, 10, c.minSize, 1, c.text, c.width, c.maxSize);
        EXPECT_EQ(kept.text, fit.text);
        EXPECT_EQ(kept.cut, fit.cut);
        EXPECT_EQ(kept.fontSize, fit.fontSize);
        EXPECT_EQ(kept.measured.x, fit.measured.x);
        EXPECT_EQ(fit.text, c.fitted);
        EXPECT_FLOAT_EQ(fit.fontSize, c.fontSize);
        EXPECT_EQ(fit.cut, c.cut);
        ImFont* const font = c.ellipsisGlyph ? withEllipsis : plain;
        ImVec2 const expected = font->CalcTextSizeA(fit.fontSize, FLT_MAX, 0, fit.text.c_str());
        EXPECT_EQ(fit.measured.x, expected.x);
        EXPECT_EQ(fit.measured.y, fit.fontSize);
    }
}

TEST_F(FittedText, ACutNeverEndsInABrokenCharacter) {
    std::string const text = "A\xC3\xA9\xE2\x82\xAC" "b\xF0\x9F\x9A\x80" "c\xC3\xA9";  // Aé€b🚀cé
    for (bool ellipsisGlyph : {false, true}) {
        for (float width = 1; width <= 45; width += 1) {
            FitResult const fit = fitText(ellipsisGlyph ? withEllipsis : plain, 10, 10, 1, text, width);
            SCOPED_TRACE(fit.text);
            EXPECT_TRUE(wholeUtf8(fit.text));
            if (fit.cut) {
                std::string_view const ellipsis = ellipsisGlyph ? "\xE2\x80\xA6" : "...";
                ASSERT_TRUE(fit.text.ends_with(ellipsis));
                EXPECT_EQ(text.rfind(fit.text.substr(0, fit.text.size() - ellipsis.size()), 0), 0U);
            }
        }
    }
}

TEST_F(FittedText, EllipsizeCutsAtTheSizeInClassicPixelsWithThreeStops) {
    struct Case {
        char const* name;
        float scale;
        std::string text;
        float width;
        std::string result;
    };
    // At size 10 a character is 5 points wide, 2.5 classic pixels at scale 2.
    Case const cases[] = {
        {"fits exactly", 1, "Fleet", 25, "Fleet"},
        {"the longest beginning that fits", 1, "Fleet Alpha", 30, "Fle..."},
        {"blanks are characters too", 1, "ab   cdef", 40, "ab   ..."},
        {"the scale widens the room", 2, "Fleet Alpha", 15, "Fle..."},
        {"the whole text at scale 2", 2, "Fleet Alpha", 27.5f, "Fleet Alpha"},
        {"a multi-byte character goes whole", 1, "Ab\xC3\xA9xyz", 25, "Ab..."},
        {"nothing fits", 1, "Fleet", 1, "..."},
        {"empty stays empty", 1, "", 0, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Even with U+2026 in the font the cut ends in three stops and the
        // size never shrinks.
        EXPECT_EQ(ellipsize(c.scale, withEllipsis, 10, c.text, c.width), c.result);
    }
}

TEST_F(FittedText, ThePainterScalesTheSizeAndShrinksNoFurtherThanTheUnscaledOne) {
    Painter painter;
    painter.scale = 2;
    painter.textScale = 1.5f;
    // 10 classic pixels: 20 points, 30 with the text scale.
    EXPECT_FLOAT_EQ(fitTextForPainter(painter, plain, 10, "Fleet", 1000).fontSize, 30);
    EXPECT_FLOAT_EQ(fitTextForPainter(painter, plain, 10, "Fleet", 1000, 0, false).fontSize, 20);
    FitResult const shrunk = fitTextForPainter(painter, plain, 10, "Fleet Alpha", 60);
    EXPECT_FLOAT_EQ(shrunk.fontSize, 20);
    EXPECT_TRUE(shrunk.cut);
    EXPECT_EQ(shrunk.text, "Fle...");
}

// Whether a tooltip was begun in this frame.
bool tooltipShown() {
    ImGuiWindow const* tooltip = ImGui::FindWindowByName("##Tooltip_00");
    return tooltip != nullptr && tooltip->Active;
}

TEST_F(FittedText, ACutTextIsItsOwnTooltipWhileItsRoomIsHoveredInItsWindowTree) {
    Painter const painter;
    ImGuiIO& io = ImGui::GetIO();
    auto nextFrame = [&](ImVec2 mouse) {
        ImGui::EndFrame();
        io.MousePos = mouse;
        ImGui::NewFrame();
    };
    // No window under the mouse: the background's text is hovered, also
    // past the cut text's end but within its room.
    nextFrame(ImVec2(150, 105));
    drawFittedText(painter, ImGui::GetBackgroundDrawList(), plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE,
                   "Fleet Alpha Prime");
    EXPECT_TRUE(tooltipShown());
    // A text that fits shows none.
    nextFrame(ImVec2(150, 105));
    drawFittedText(painter, ImGui::GetBackgroundDrawList(), plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE, "Fleet");
    EXPECT_FALSE(tooltipShown());
    // Outside its room: none.
    nextFrame(ImVec2(170, 105));
    drawFittedText(painter, ImGui::GetBackgroundDrawList(), plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE,
                   "Fleet Alpha Prime");
    EXPECT_FALSE(tooltipShown());

    // A window over the text: its own text shows the tooltip, the
    // background's under it does not.
    auto window = [] {
        ImGui::SetNextWindowPos(ImVec2(50, 50));
        ImGui::SetNextWindowSize(ImVec2(200, 120));
        ImGui::Begin("Over", nullptr, ImGuiWindowFlags_NoSavedSettings);
    };
    window();
    ImGui::End();
    nextFrame(ImVec2(150, 105));
    window();
    drawFittedText(painter, nullptr, plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE, "Fleet Alpha Prime");
    EXPECT_TRUE(tooltipShown());
    ImGui::End();
    nextFrame(ImVec2(150, 105));
    window();
    ImGui::End();
    drawFittedText(painter, ImGui::GetBackgroundDrawList(), plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE,
                   "Fleet Alpha Prime");
    EXPECT_FALSE(tooltipShown());
}

// What ellipsize shortens is whole under the pointer: over the text's room
// in its window, not past it, not when it fits, and not for the background
// under a window.
TEST_F(FittedText, AnEllipsizedTextIsItsOwnTooltipWhileItsRoomIsHovered) {
    ImGuiIO& io = ImGui::GetIO();
    auto nextFrame = [&](ImVec2 mouse) {
        ImGui::EndFrame();
        io.MousePos = mouse;
        ImGui::NewFrame();
    };
    struct Case {
        char const* what;
        ImVec2 mouse;
        char const* text;
        bool inWindow;
        bool tooltip;
    };
    Case const cases[] = {
        {"shortened, hovered", ImVec2(150, 105), "Thessari Concordance of Light", false, true},
        {"shortened, hovered past its end within its room", ImVec2(158, 105), "Thessari Concordance of Light", false,
         true},
        {"shortened, outside its room", ImVec2(170, 105), "Thessari Concordance of Light", false, false},
        {"whole", ImVec2(150, 105), "Vesk", false, false},
        {"shortened in a window, hovered", ImVec2(150, 105), "Thessari Concordance of Light", true, true},
    };
    for (Case const& c : cases) {
        nextFrame(c.mouse);
        if (c.inWindow) {
            ImGui::SetNextWindowPos(ImVec2(50, 50));
            ImGui::SetNextWindowSize(ImVec2(200, 120));
            ImGui::Begin("Over", nullptr, ImGuiWindowFlags_NoSavedSettings);
            ImGui::End();
            nextFrame(c.mouse);
            ImGui::SetNextWindowPos(ImVec2(50, 50));
            ImGui::SetNextWindowSize(ImVec2(200, 120));
            ImGui::Begin("Over", nullptr, ImGuiWindowFlags_NoSavedSettings);
        }
        ImDrawList* const list = c.inWindow ? nullptr : ImGui::GetBackgroundDrawList();
        std::string const shown = drawEllipsized(list, 1, plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE, c.text);
        EXPECT_EQ(shown == c.text, std::string_view(c.text) == "Vesk") << c.what << ": " << shown;
        EXPECT_EQ(tooltipShown(), c.tooltip) << c.what;
        if (c.inWindow) ImGui::End();
    }
    // The window over the background's text keeps its tooltip away.
    nextFrame(ImVec2(150, 105));
    ImGui::SetNextWindowPos(ImVec2(50, 50));
    ImGui::SetNextWindowSize(ImVec2(200, 120));
    ImGui::Begin("Over", nullptr, ImGuiWindowFlags_NoSavedSettings);
    ImGui::End();
    (void)drawEllipsized(ImGui::GetBackgroundDrawList(), 1, plain, 10, ImVec2(100, 100), 60, IM_COL32_WHITE,
                         "Thessari Concordance of Light");
    EXPECT_FALSE(tooltipShown()) << "under a window";
}

class DrawnFittedText : public FittedText {
protected:
    DrawnFittedText() {
        script::setItemRecording(true);
        ImGui::SetNextWindowPos(ImVec2(20, 30));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("Labels", nullptr, ImGuiWindowFlags_NoSavedSettings);
    }
    ~DrawnFittedText() override {
        script::setItemRecording(false);
    }
    // The frame's tags, once the window is done.
    std::vector<script::UiItem> endFrame() {
        ImGui::End();
        script::beginItemFrame();
        return script::recordedTags();
    }
};

TEST_F(DrawnFittedText, IsAlignedInItsRoomAndTaggedWithItsWholeTextAndFlags) {
    Painter const painter;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    int const before = list->VtxBuffer.Size;
    FitResult const right =
        drawFittedText(painter, nullptr, plain, 10, ImVec2(40.2f, 50.6f), 100, IM_COL32_WHITE, "Fleet", 1);
    EXPECT_GT(list->VtxBuffer.Size, before);
    EXPECT_FALSE(right.cut);
    FitResult const cut =
        drawFittedText(painter, nullptr, plain, 10, ImVec2(40, 80), 20, IM_COL32_WHITE, "Fleet Alpha");
    EXPECT_EQ(cut.text, "F...");
    drawFittedText(painter, nullptr, plain, 10, ImVec2(40, 110), 100, IM_COL32_WHITE, "Tall", 0, 6);

    std::vector<script::UiItem> const tags = endFrame();
    ASSERT_EQ(tags.size(), 3U);
    EXPECT_EQ(tags[0].text, "Fleet");
    EXPECT_FLOAT_EQ(tags[0].rect.left, 40.2f + 75);
    EXPECT_FLOAT_EQ(tags[0].rect.right, 40.2f + 100);
    EXPECT_FLOAT_EQ(tags[0].rect.top, 50.6f);
    EXPECT_EQ(tags[0].flags, 0U);
    EXPECT_EQ(tags[1].text, "Fleet Alpha");
    EXPECT_EQ(tags[1].flags, script::kTagCut);
    EXPECT_FLOAT_EQ(tags[1].rect.right - tags[1].rect.left, 20);
    // Capped at 6 points, but shrinking stops at 10: too tall for its cap.
    EXPECT_EQ(tags[2].flags, script::kTagDoesNotFit);
}

TEST_F(DrawnFittedText, TheItemFormsUseTheCurrentFontAndReserveWhatTheyDrew) {
    ImGui::PushFont(plain, 10);
    EXPECT_EQ(fitString("Fleet Alpha", 30), (std::pair<std::string, bool>{"Fle...", true}));
    EXPECT_EQ(fitString("Fleet", 0), (std::pair<std::string, bool>{"...", true}));  // at least 1 wide
    fittedText("Fleet Alpha", 30);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 30);
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().y, ImGui::GetTextLineHeight());
    fittedText("Fleet");  // the room left on the line
    EXPECT_FLOAT_EQ(ImGui::GetItemRectSize().x, 25);
    ImGui::PopFont();
    std::vector<script::UiItem> const tags = endFrame();
    ASSERT_EQ(tags.size(), 2U);
    EXPECT_EQ(tags[0].text, "Fleet Alpha");
    EXPECT_EQ(tags[0].flags, script::kTagCut);
    EXPECT_EQ(tags[1].flags, 0U);
}

}  // namespace
}  // namespace vastrel::client::classic
