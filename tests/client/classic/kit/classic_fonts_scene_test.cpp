// The classic fonts in a real window: a line in our test raster font (the
// test installation's "FutMed.fon") at 13 and at 26 pixels, the button and
// small fonts, the tiny font, and a label fitted into a box too narrow for
// it, cut with the font's own ellipsis; captured and held against the
// stored picture.
#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/classic_style.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/painter.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "media/media_index.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

namespace vastrel::client::classic {
namespace {

constexpr int kSceneWidth = 320;
constexpr int kSceneHeight = 160;

using ClassicFontsScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

void drawLines(Painter const& painter, ClassicFonts const& fonts) {
    ImDrawList* const list = ImGui::GetBackgroundDrawList();
    list->AddText(fonts.body, 13, ImVec2(8, 6), kTitleTextColor, "Fleet 7 at Vega: 2412.3 \xE2\x82\xAC");
    list->AddText(fonts.body, 26, ImVec2(8, 24), kLabelColor, "Fleet 7 at Vega");
    list->AddText(fonts.button, 17, ImVec2(8, 60), kButtonPressedColor, "End Turn");
    list->AddText(fonts.small, 10, ImVec2(120, 64), kGreyTextColor, "small 10 px");
    list->AddText(fonts.tiny, 8, ImVec2(220, 65), kHeadingColor, "tiny 8 px");

    // A box of 110 points and a label that does not fit it.
    ImVec2 const box(8, 90);
    list->AddRect(ImVec2(box.x - 2, box.y - 2), ImVec2(box.x + 112, box.y + 15), kFrameOuterColor);
    FitResult const fit = drawFittedText(painter, list, fonts.body, 13, box, 110, kTitleTextColor,
                                         "Colonise the fourth planet of Vega", 0, 0, false);
    EXPECT_TRUE(fit.cut);
    EXPECT_TRUE(fit.text.ends_with("\xE2\x80\xA6")) << fit.text;
    EXPECT_LE(fit.measured.x, 110.01f);
}

TEST_F(ClassicFontsScene, MatchesTheStoredPicture) {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DeltaTime = 1.0f / 60;
    applyClassicStyle();
    test::TempFolder noAssets;
    FontSet const defaults = loadUiFonts(noAssets.path());
    ClassicFonts const fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
    ASSERT_TRUE(fonts.classicPresent);
    Painter painter;
    painter.fonts = &fonts;
    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        *device, kSceneWidth, kSceneHeight, {0, 0, 0, 1}, 3, [&](int) { drawLines(painter, fonts); });
    ImGui::DestroyContext(context);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "classic_fonts_scene.png", "client/classic/classic_fonts_scene.png");
}

}  // namespace
}  // namespace vastrel::client::classic
