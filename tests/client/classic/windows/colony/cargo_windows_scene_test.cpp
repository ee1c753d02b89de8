// The Transfer Cargo and Jettison Cargo windows in a real window, over the
// cargo windows' small game with the test installation's pictures and
// classic fonts, played by the pointer as a person plays them: five troops
// moved from the home colony's store onto the barge, and two of the
// barge's troops chosen for jettisoning; captured and held against the
// stored pictures, and what the engine made of the moves checked.
#include "cargo_game.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/cargo_transfer_screen.h"
#include "client/classic/windows/colony/jettison_screen.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/ui_items.h"
#include "window_scene.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using CargoWindowsScene = testing::WindowScene;
using testing::Clicks;
using testing::playWindow;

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
