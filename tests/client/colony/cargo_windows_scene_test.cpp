// The Transfer Cargo and Jettison Cargo windows in a real window, over the
// cargo windows' small game with the test installation's pictures and
// classic fonts, played by the pointer as a person plays them: five troops
// moved from the home colony's store onto the barge, and two of the
// barge's troops chosen for jettisoning; captured and held against the
// stored pictures, and what the engine made of the moves checked.
#include "client/classic/kit_scene.h"

#include "client/classic/classic_session.h"
#include "client/classic/ui_context.h"
#include "client/colony/cargo_transfer_screen.h"
#include "client/colony/jettison_screen.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/ui_items.h"
#include "cargo_game.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;

using CargoWindowsScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

// A click each three frames on the named items in turn (pointer there,
// button down, button up), then still frames; the last one is captured.
struct Clicks {
    std::vector<std::string> items;

    void step(int frame) const {
        std::size_t const which = static_cast<std::size_t>(frame / 3);
        if (which >= items.size()) return;
        ImGuiIO& io = ImGui::GetIO();
        switch (frame % 3) {
        case 0:
            for (script::UiItem const& each : script::recordedItems()) {
                if (!script::itemCalled(each, items[which])) continue;
                io.AddMousePosEvent((each.rect.left + each.rect.right) / 2, (each.rect.top + each.rect.bottom) / 2);
                return;
            }
            ADD_FAILURE() << "no item " << items[which];
            return;
        case 1: io.AddMouseButtonEvent(ImGuiMouseButton_Left, true); return;
        default: io.AddMouseButtonEvent(ImGuiMouseButton_Left, false); return;
        }
    }
    [[nodiscard]] int frames() const { return static_cast<int>(items.size()) * 3 + 3; }
};

void playWindow(gfx::Device& device, std::string const& picture, ClassicSession& session, Screen& window,
                Clicks const& clicks) {
    test::KitScene scene(device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    scene.ui.session = &session;
    script::setItemRecording(true);
    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        device, kWidth, kHeight, {0.05f, 0.05f, 0.08f, 1}, clicks.frames(), [&](int frame) {
            scene.beginFrame(frame);
            ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
            EXPECT_TRUE(window.draw(scene.ui)) << frame;
            ImGui::PopFont();
            script::beginItemFrame();
            clicks.step(frame);
        });
    script::setItemRecording(false);
    scene.ui.session = nullptr;
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, picture, "client/colony/" + picture);
}

TEST_F(CargoWindowsScene, FiveTroopsFromTheColonyOntoTheBarge) {
    testing::CargoGame game;
    auto session = testing::makeSession(game.state, game.human);
    ScreenArgs args;
    args.object = game.home.value;
    CargoTransferScreen window(args);
    playWindow(*device, "cargo_transfer_moved.png", *session, window, Clicks{{"Move Five", "Grunt"}});
    EXPECT_EQ(window.status.text, "Moved 5 Grunt.");
    EXPECT_EQ(session->state.findVehicle(game.barge)->cargo.units[0], (game::UnitStack{game.grunt, 5}));
    EXPECT_EQ(session->state.findColony(game.home)->cargo.units[0], (game::UnitStack{game.grunt, 35}));
}

TEST_F(CargoWindowsScene, TwoOfTheBargesTroopsChosenForJettisoning) {
    testing::CargoGame game;
    game.vehicle(game.barge).cargo.units.push_back(game::UnitStack{game.grunt, 5});
    auto session = testing::makeSession(game.state, game.human);
    ScreenArgs args;
    args.vehicle = game.barge.value;
    JettisonScreen window(args);
    playWindow(*device, "jettison_chosen.png", *session, window, Clicks{{"Move One", "Grunt", "Grunt"}});
    EXPECT_EQ(window.lists.chosen, std::vector<CargoItem>{(CargoItem{game.grunt, -1, 2})});
    // Nothing reaches the game before OK.
    EXPECT_EQ(session->state.findVehicle(game.barge)->cargo.units[0], (game::UnitStack{game.grunt, 5}));
}

}  // namespace
}  // namespace vastrel::client::classic
