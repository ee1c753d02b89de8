// The map overlay as a person sees it, in a real window over a game of the
// sample data set run by the tests' stand-in for the classic mode: a ship
// selected by a click, two ships of one sector tagged with Shift+A, the
// next ship taken with its key, a right click that moves the selected ship
// (the order among the session's turn commands) and the movement lines
// turned on with their key. The tagged sector and the movement line are
// held against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/main_window/main_window.h"
#include "client/classic/settings/classic_settings.h"
#include "client/gfx/imgui_scene.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

using MapOverlayScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(MapOverlayScene, ClicksTagsKeysAndARightClickMoveShowTheirMarksAndLine) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::VehicleId const model = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(model.isSome());
    game::SystemId const home = state.findVehicle(model)->location.system;

    // Three free sectors of the home system: one ship alone, two together,
    // and a place to move to.
    std::set<std::pair<int, int>> taken;
    for (game::Object const& object : state.galaxy.objects) {
        if (object.system == home) taken.emplace(object.sector.x, object.sector.y);
    }
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location.system == home) taken.emplace(vehicle.location.sector.x, vehicle.location.sector.y);
    }
    std::vector<game::Sector> free;
    for (std::uint8_t y = 10; y >= 2 && free.size() < 3; --y) {
        for (std::uint8_t x = 2; x <= 10 && free.size() < 3; x += 4) {
            if (!taken.contains({x, y})) free.push_back(game::Sector{x, y});
        }
    }
    ASSERT_EQ(free.size(), 3u);
    game::Sector const alone = free[0];
    game::Sector const pair = free[1];
    game::Sector const target = free[2];
    std::vector<game::VehicleId> added;
    for (game::Sector const at : {alone, pair, pair}) {
        game::Vehicle copy = *state.findVehicle(model);
        copy.fleet = game::FleetId::none();
        copy.orders.clear();
        copy.name = "Scout " + std::to_string(added.size() + 1);
        copy.location = game::Location{home, at};
        added.push_back(state.addVehicle(copy).id);
    }

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    bool const linesBefore = testing::frontSettings().show_movement_lines;
    testing::frontSettings().show_movement_lines = false;
    GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    std::optional<game::VehicleId> clicked;
    std::size_t mostTags = 0;
    std::optional<game::VehicleId> stepped;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        if (!clicked && game.main.vehicle) clicked = game.main.vehicle;
        mostTags = std::max(mostTags, game.main.tags.size());
        if (!stepped && mostTags == 2 && game.main.tags.empty() && game.main.vehicle) stepped = game.main.vehicle;
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script = "wait 4\n"
                               "click " + testing::sectorPoint(alone) + "\n"
                               "wait 2\n"
                               "click " + testing::sectorPoint(pair) + "\n"
                               "wait 2\n"
                               "key Shift+A\n"
                               "wait 3\n"
                               "screenshot tagged\n"
                               "key Ctrl+N\n"
                               "wait 2\n"
                               "key Shift+C\n"
                               "wait 2\n"
                               "right-click " + testing::sectorPoint(target) + "\n"
                               "wait 3\n"
                               "key Ctrl+L\n"
                               "wait 3\n"
                               "screenshot line\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "map_overlay", hooks);
    bool const linesShown = testing::frontSettings().show_movement_lines;
    testing::frontSettings().show_movement_lines = linesBefore;

    EXPECT_EQ(run.pictures, (std::vector<std::string>{"tagged", "line"}));
    EXPECT_EQ(game.main.shownSystem, home);
    EXPECT_EQ(clicked, added[0]);
    EXPECT_EQ(mostTags, 2u);
    ASSERT_TRUE(stepped);
    ASSERT_TRUE(game.main.vehicle);
    game::Vehicle const* const mover = game.session->state.findVehicle(*game.main.vehicle);
    ASSERT_NE(mover, nullptr);
    // The right click gave the selected ship its Move To.
    ASSERT_FALSE(game.session->turnCommands.empty());
    auto const* const sent = std::get_if<game::cmd::SetOrders>(&game.session->turnCommands.back());
    ASSERT_NE(sent, nullptr);
    ASSERT_EQ(sent->orders.size(), 1u);
    EXPECT_EQ(sent->orders[0].location, (game::Location{home, target}));
    // The line runs from the ship to the sector clicked.
    EXPECT_TRUE(linesShown);
    ASSERT_TRUE(game.main.lineStart);
    EXPECT_EQ(*game.main.lineStart, mover->location.sector);
    ASSERT_FALSE(game.main.lineSectors.empty());
    EXPECT_EQ(game.main.lineSectors.back(), target);
}

}  // namespace
}  // namespace vastrel::client::classic
