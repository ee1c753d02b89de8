// The colony windows' widgets in a real window, over a generated galaxy of
// the sample data set with the test installation's pictures and classic
// fonts: a test window that keeps a design report and a notice as its
// members and draws the galaxy mini-map in its body, the way the colony
// windows will. Once with the report of one of our designs open, once with
// a notice; captured and held against the stored pictures.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/design_report.h"
#include "client/classic/windows/parts/popups.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;

using ColonyWidgetsScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

// A window as a colony window keeps its popups: members asked to open,
// drawn every frame.
class WidgetsWindow : public Screen {
public:
    bool draw(UiContext& ui) override {
        ImGui::SetNextWindowPos(ui.painter().toScreen(20, 20));
        ImGui::SetNextWindowSize(ImVec2(290 * ui.uiScale(), 250 * ui.uiScale()));
        ImGui::Begin("Planets", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
        game::GameState const& state = ui.session->state;
        std::vector<std::uint8_t> marked(state.galaxy.systems.size(), 0);
        for (std::size_t i = 0; i < marked.size(); i += 2) marked[i] = 1;
        (void)ui.galaxyMiniMap("##map", ImVec2(262, 190), marked, selected);
        report.draw(ui);
        notice.draw(ui);
        ImGui::End();
        return true;
    }

    DesignReportPopup report;
    Notice notice;
    std::optional<std::uint32_t> selected;
};

struct SceneGame {
    std::unique_ptr<ClassicSession> session;
    std::int32_t design = -1;
    std::uint32_t homeSystem = 0;
};

SceneGame sceneGame() {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    SceneGame made;
    game::Vehicle const& ship = *state.findVehicle(testing::firstVehicleOf(state, viewer));
    made.design = ship.design;
    made.homeSystem = static_cast<std::uint32_t>(state.findObject(testing::firstColonyOf(state, viewer))->system.value);
    made.session = testing::makeSession(std::move(state), viewer);
    return made;
}

void expectWindow(gfx::Device& device, std::string const& picture, SceneGame& game, WidgetsWindow& window) {
    test::KitScene scene(device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    scene.ui.session = game.session.get();
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(device, kWidth, kHeight, {0.05f, 0.05f, 0.08f, 1}, 3, [&](int frame) {
            // A still frame: the selection ring's pulse at its brightest.
            scene.ui.beginFrame(scene.placement, 1, 0.1 * 3.14159265358979 + frame * 0.0, 1.0f / 60, 1);
            ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
            EXPECT_TRUE(window.draw(scene.ui));
            ImGui::PopFont();
        });
    scene.ui.session = nullptr;
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, picture, "client/colony/" + picture);
}

TEST_F(ColonyWidgetsScene, ADesignReportOverTheMiniMap) {
    SceneGame game = sceneGame();
    WidgetsWindow window;
    window.selected = game.homeSystem;
    window.report.show(game.design);
    expectWindow(*device, "colony_widgets_design.png", game, window);
}

TEST_F(ColonyWidgetsScene, ANoticeOverTheMiniMap) {
    SceneGame game = sceneGame();
    WidgetsWindow window;
    window.notice.open("The Orbital Yard Platform is beyond our current technology to build.", "Construction");
    expectWindow(*device, "colony_widgets_notice.png", game, window);
}

}  // namespace
}  // namespace vastrel::client::classic
