// The classic fonts in a real window: a line in our test raster font (the
// test installation's "FutMed.fon") at 13 and at 26 pixels, the button and
// small fonts, the tiny font, and a label fitted into a box too narrow for
// it, cut with the font's own ellipsis; captured and held against the
// stored picture.
#include "client/classic/classic_fonts.h"
#include "client/classic/classic_palette.h"
#include "client/classic/classic_style.h"
#include "client/classic/fitted_text.h"
#include "client/classic/painter.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/stored_picture.h"
#include "client/gfx/window_fixture.h"
#include "client/ui_fonts.h"
#include "media/media_index.h"
#include "support/test_files.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

namespace vastrel::client::classic {
namespace {

// Draws a fixed set of text lines through Dear ImGui for three frames and compares the last one
// with a picture on disk. The fixture brings the shared test window to this small size and puts it
// back afterwards. The test loads the fonts into a fresh context, and drawLines() both draws and
// checks the cut label in each frame. The capture is asked for inside the third frame and fetched
// after it has ended.
constexpr int kSceneWidth = 320;
constexpr int kSceneHeight = 160;

class ClassicFontsScene : public gfx::test::DeviceTest {
protected:
    void SetUp() override {
        ASSERT_NE(gfx::test::testWindow(), nullptr);
        SDL_SetWindowSize(gfx::test::testWindow(), kSceneWidth, kSceneHeight);
        // SDL may carry out a resize later, so this waits for it. Both come before the base's
        // SetUp, which then finds the window at 320 by 160.
        SDL_SyncWindow(gfx::test::testWindow());
        DeviceTest::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the base lets go first, then the window gets its usual size back
        // for the tests that follow.
        DeviceTest::TearDown();
        SDL_SetWindowSize(gfx::test::testWindow(), gfx::test::kWindowWidth, gfx::test::kWindowHeight);
        SDL_SyncWindow(gfx::test::testWindow());
    }
};

void drawLines(Painter const& painter, ClassicFonts const& fonts) {
    // The background list needs no ImGui window, so no frame, padding or clipping of one gets into
    // the picture.
    ImDrawList* const list = ImGui::GetBackgroundDrawList();
    list->AddText(fonts.body, 13, ImVec2(8, 6), kTitleTextColor, "Fleet 7 at Vega: 2412.3 \xE2\x82\xAC");
    list->AddText(fonts.body, 26, ImVec2(8, 24), kLabelColor, "Fleet 7 at Vega");
    list->AddText(fonts.button, 17, ImVec2(8, 60), kButtonPressedColor, "End Turn");
    list->AddText(fonts.small, 10, ImVec2(120, 64), kGreyTextColor, "small 10 px");
    list->AddText(fonts.tiny, 8, ImVec2(220, 65), kHeadingColor, "tiny 8 px");

    // A box of 110 points and a label that does not fit it.
    ImVec2 const box(8, 90);
    // The frame stands 2 points outside the text's box at the sides: from 8 - 2 = 6 to 8 + 112 =
    // 120, around text that may run from 8 to 118.
    list->AddRect(ImVec2(box.x - 2, box.y - 2), ImVec2(box.x + 112, box.y + 15), kFrameOuterColor);
    FitResult const fit = drawFittedText(painter, list, fonts.body, 13, box, 110, kTitleTextColor,
                                         "Colonise the fourth planet of Vega", 0, 0, false);
    EXPECT_TRUE(fit.cut);
    // These three bytes are the single ellipsis character in UTF-8, not three full stops.
    EXPECT_TRUE(fit.text.ends_with("\xE2\x80\xA6")) << fit.text;
    // The hundredth over 110 leaves room for rounding in the summed glyph widths.
    EXPECT_LE(fit.measured.x, 110.01f);
}

TEST_F(ClassicFontsScene, MatchesTheStoredPicture) {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither reads nor writes saved window settings, so no earlier run
    // can affect the picture.
    io.IniFilename = nullptr;
    io.DeltaTime = 1.0f / 60;
    applyClassicStyle();
    // An empty folder, so the default fonts do not depend on what assets the machine has.
    test::TempFolder noAssets;
    FontSet const defaults = loadUiFonts(noAssets.path());
    ClassicFonts const fonts = loadClassicFonts(defaults, MediaFiles(VASTREL_TEST_INSTALLATION));
    // Stops here if the raster font was not found, since a picture drawn with other fonts would
    // say nothing about it.
    ASSERT_TRUE(fonts.classicPresent);
    gfx::ImGuiRenderer renderer;
    renderer.init(*device);

    Painter painter;
    painter.fonts = &fonts;
    std::optional<gfx::Capture> capture;
    for (int frame = 0; frame < 3; ++frame) {
        std::optional<gfx::Extent> const extent = device->beginFrame({0, 0, 0, 1});
        ASSERT_TRUE(extent);
        ASSERT_EQ(extent->width, static_cast<std::uint32_t>(kSceneWidth));
        ASSERT_EQ(extent->height, static_cast<std::uint32_t>(kSceneHeight));
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ImGui::NewFrame();
        drawLines(painter, fonts);
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        if (frame == 2) device->requestCapture();
        device->endFrame();
    }
    capture = device->takeCapture();
    // The renderer is shut down while its context still exists. The check of the capture waits
    // until both are gone, so a missing capture does not leave a context behind.
    renderer.shutdown();
    ImGui::DestroyContext(context);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "classic_fonts_scene.png", "client/classic/classic_fonts_scene.png");
}

}  // namespace
}  // namespace vastrel::client::classic
