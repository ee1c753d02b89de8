// The classic UI kit in a real window: a 1920 by 1080 frame with the classic
// screen widened ("extended"), its outline drawn where the placement puts
// it, a classic window inside it with a heading, resource amounts, a label
// and pictures of the test installation, and a second one in the widened
// band left of the classic screen; captured and held against the stored
// picture.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/classic_style.h"
#include "client/classic/kit/ui_context.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/textures/texture_cache.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

namespace vastrel::client::classic {
namespace {

constexpr int kSceneWidth = 1920;
constexpr int kSceneHeight = 1080;

using UiKitScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// A window of the classic screen at a classic point, sized in classic
// pixels.
void beginClassicWindow(UiContext const& ui, char const* name, float x, float y, float width, float height) {
    Painter const painter = ui.painter();
    ImGui::SetNextWindowPos(painter.toScreen(x, y));
    ImGui::SetNextWindowSize(ImVec2(width * painter.uiScale(), height * painter.uiScale()));
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | painter.windowFlags);
}

void drawClassicScreen(UiContext& ui, TextureCache& textures) {
    Painter const painter = ui.painter();
    // The classic screen's edges, inset by half a line.
    float const half = painter.lineThickness() / 2;
    ImVec2 const min = painter.toScreen(0, 0);
    ImVec2 const max = painter.toScreen(1024, 768);
    ImGui::GetBackgroundDrawList()->AddRect(ImVec2(min.x + half, min.y + half), ImVec2(max.x - half, max.y - half),
                                            kFrameOuterColor, 0, 0, painter.lineThickness());

    beginClassicWindow(ui, "Empire", 40, 40, 420, 220);
    ui.heading("Empire Status");
    ui.resourceAmounts(game::Resources{12500, 340, 7}, false);
    ui.resourceAmounts(game::Resources{12500, 340, 7}, true);
    ui.labelValue("Leader", "Arvel Dane", 120);
    ui.image(textures.planetPicture(1), ImVec2(64, 64));
    ImGui::SameLine();
    ui.image(textures.raceEmblem("Thessari", true), ImVec2(52, 36));
    ImGui::SameLine();
    ui.image(Picture{}, ImVec2(20, 20));  // missing: a gap
    ImGui::SameLine();
    ui.image(textures.planetPicture(2), ImVec2(32, 32), ImVec4(1, 1, 1, 0.5f));
    ImGui::End();

    // Only a widened screen shows classic x below 0.
    beginClassicWindow(ui, "Beside", ui.visibleLeft + 10, 300, 150, 60);
    ui.heading("Beside");
    ImGui::End();
}

TEST_F(UiKitScene, MatchesTheStoredPicture) {
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    textures.setFilter(gfx::TextureFilter::Nearest);
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DeltaTime = 1.0f / 60;
    applyClassicStyle();
    UiContext ui;
    ui.textures = &textures;
    ScreenPlacement const placement =
        screenPlacement(kSceneWidth, kSceneHeight, classicLayout(false), Widescreen::Extended, false);
    ASSERT_LT(placement.visibleLeft, 0) << "a widened screen";

    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        *device, kSceneWidth, kSceneHeight, {0.05f, 0.05f, 0.08f, 1}, 3, [&](int frame) {
            ui.beginFrame(placement, 1, frame / 60.0, 1.0f / 60, 1);
            // As the classic mode does for the whole frame: the body text at
            // 13 classic pixels.
            ImGui::PushFont(nullptr, 13 * ui.uiScale());
            drawClassicScreen(ui, textures);
            ImGui::PopFont();
        });
    ImGui::DestroyContext(context);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "ui_kit_scene.png", "client/classic/ui_kit_scene.png");
}

}  // namespace
}  // namespace vastrel::client::classic
