// The turn-movement playback in the main window, in a real window over a
// game of the sample data set, run by the tests' stand-in for the classic
// mode on its frame clock: one of the human's ships, moved a sector by the
// engine, is drawn at its new heading where it stood while it turns, slides
// across and stands where it arrived; three moments of the slide held
// against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/imgui_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using PlaybackScene = gfx::test::SizedDeviceTest<1024, 768>;

// The frame on which the engine's move is reported.
constexpr int kMoveFrame = 5;

TEST_F(PlaybackScene, AShipTurnsSlidesAndArrivesAsTheStoredPicturesShow) {
    ClassicSettings& chosen = testing::frontSettings();
    ClassicSettings const saved = chosen;
    chosen.animate_system_movement = true;
    chosen.system_movement_speed = 0.25;  // slow enough to catch it on the way
    chosen.ship_movement_all_at_once = false;

    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    state.turn = 15;
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    // In open space of its home system, facing north; it leaves heading
    // east, a quarter turn.
    game::Vehicle& standing = *state.findVehicle(ship);
    standing.location.sector = game::Sector{4, 9};
    standing.facing = 0;
    game::Location const from = standing.location;
    game::Location to = from;
    to.sector.x = 5;

    testing::FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    testing::GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    std::vector<bool> moving;  // after each frame
    testing::RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame != kMoveFrame) return;
        // As the engine leaves it after a live move of the viewer's own.
        ClassicSession& session = *game.session;
        game::Vehicle& moved = *session.state.findVehicle(ship);
        moved.location = to;
        moved.facing = 2;
        game::MovementStep step;
        step.empire = viewer;
        step.members = {ship};
        step.vehicle = ship;
        step.origin = from;
        step.destination = to;
        step.heading = 2;
        ReplayEntry entry;
        entry.step = step;
        entry.own = true;
        session.replay.push_back(entry);
        session.changeCounter += 1;
    };
    hooks.afterFrame = [&](int) { moving.push_back(game.main.playbackMoving(ship)); };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script =
        "wait 24\nscreenshot turning\n"
        "wait 30\nscreenshot sliding\n"
        "wait 16\nscreenshot arrived\n";
    testing::FrontRun const run =
        testing::runClassicFrames(*device, scene, fronts, game, script, "playback_slide", hooks);
    chosen = saved;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"turning", "sliding", "arrived"}));
    ASSERT_GT(moving.size(), static_cast<std::size_t>(kMoveFrame));
    EXPECT_FALSE(moving[kMoveFrame - 1]);
    EXPECT_TRUE(moving[kMoveFrame]);
    EXPECT_FALSE(moving.back());
    EXPECT_FALSE(game.main.movesShowing());
    EXPECT_EQ(game.main.shownSystem, to.system);
}

}  // namespace
}  // namespace vastrel::client::classic
