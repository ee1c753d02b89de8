// The movement replay in the main window, in a real window over a
// simultaneous game of the sample data set played two turns, run by the
// tests' stand-in for the classic mode on its frame clock: Ctrl+P plays the
// last turn's movement from its log, one of the human's ships sliding east
// a sector at a time; moments of one day of it held against stored pictures,
// and the replay over with the view of before it back.
#include "client/classic/main_window_driver.h"
#include "client/classic/session_harness.h"

#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/imgui_scene.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using ReplayScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(ReplayScene, CtrlPPlaysTheLastTurnsMovesDayByDay) {
    ClassicSettings& chosen = testing::frontSettings();
    ClassicSettings const saved = chosen;
    chosen.animate_system_movement = true;
    chosen.system_movement_speed = 0.25;  // slow enough to catch a day's move
    chosen.ship_movement_all_at_once = false;

    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    // In open space of its home system, sent east across it.
    game::Vehicle& sent = *state.findVehicle(ship);
    sent.location.sector = game::Sector{2, 9};
    sent.facing = 0;
    game::Order move = blankOrder(static_cast<std::uint8_t>(game::OrderKind::MoveTo));
    move.location = game::Location{sent.location.system, game::Sector{11, 9}};
    sent.orders = {move};
    game::SystemId const home = sent.location.system;

    testing::FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    testing::GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    testing::PlayedGame played;
    ASSERT_EQ(testing::playGame(*game.session, played, 2), 2);
    ASSERT_TRUE(game.session->previousState);

    std::vector<std::int32_t> days;  // after each frame, -1 without a replay
    std::vector<bool> gliding;
    testing::RunHooks hooks;
    hooks.afterFrame = [&](int) {
        days.push_back(game.main.replayRunning() ? game.main.replayDay() : -1);
        gliding.push_back(game.main.replayPlayer.movingPosition(ship).has_value());
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script =
        "wait 5\nkey Ctrl+P\n"
        "wait 7\nscreenshot turning\n"
        "wait 6\nscreenshot gliding\n"
        "wait 7\nscreenshot arrived\n"
        "wait 100\n";
    testing::FrontRun const run =
        testing::runClassicFrames(*device, scene, fronts, game, script, "replay_day", hooks);
    chosen = saved;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"turning", "gliding", "arrived"}));
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), -1) << "no replay before Ctrl+P";
    EXPECT_EQ(days.back(), -1) << "the replay ended";
    // A day at a time, never back, to the turn's last, the ship gliding on
    // some of them.
    auto const first = std::ranges::find(days, 0);
    ASSERT_NE(first, days.end());
    auto const last = std::ranges::find(first, days.end(), -1);
    EXPECT_TRUE(std::is_sorted(first, last));
    EXPECT_EQ(*(last - 1), kLoggedDays);
    EXPECT_TRUE(std::ranges::any_of(gliding, [](bool g) { return g; }));
    EXPECT_EQ(game.main.shownSystem, home) << "the view of before the replay";
}

}  // namespace
}  // namespace vastrel::client::classic
