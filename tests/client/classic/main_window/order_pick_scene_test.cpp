// Picks as a person makes them, in a real window over a game of the sample
// data set run by the tests' stand-in for the classic mode: a ship selected
// through the main window's request, Move To started and a sector clicked,
// the order seen among the session's turn commands and carried out at once
// in the turn-based game;
// and an Attack on a sector of three foreign ships in a simultaneous game,
// which asks in the object pick popup, closed with Escape. The prompt and
// the popup are held against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
using testing::sectorPoint;
using Pick = MainWindow::Pick;

// A sector two columns off the ship's, inside the grid.
game::Sector besides(game::Sector at) {
    return game::Sector{static_cast<std::uint8_t>(at.x >= 10 ? at.x - 2 : at.x + 2), at.y};
}

using OrderPickScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(OrderPickScene, AMoveToPickEndsInTheShipsOrders) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    game::Location const from = state.findVehicle(ship)->location;
    game::Sector const target = besides(from.sector);

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    ASSERT_TRUE(game.session->canGiveOrders());
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == 2) game.ui.selectVehicleRequest = ship;
        if (frame == 4) game.main.beginPick(Pick::MoveTo, "Move To: pick a destination");
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script = "wait 6\nscreenshot prompt\nclick " + sectorPoint(target) + "\nwait 3\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "order_pick_move", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"prompt"}));
    EXPECT_EQ(game.main.vehicle, ship);
    EXPECT_EQ(game.main.pick, Pick::None);
    EXPECT_EQ(game.main.orderMessage, "");

    game::Order expected = blankOrder(game::orderKindValue(game::OrderKind::MoveTo));
    expected.location = game::Location{from.system, target};
    ASSERT_EQ(game.session->turnCommands.size(), 1U);
    auto const* const sent = std::get_if<game::cmd::SetOrders>(&game.session->turnCommands[0]);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->orders, (game::OrderList{expected}));
    // The game carried the move out at once, as a turn-based game does
    // with a live order: the ship stands where the player clicked, the
    // order done.
    EXPECT_EQ(game.session->state.findVehicle(ship)->location, expected.location);
    EXPECT_TRUE(game.session->state.findVehicle(ship)->orders.empty());
}

TEST_F(OrderPickScene, AnAttackAmongThreeForeignShipsAsksAndEscapeClosesOnlyThePopup) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::EmpireId const other = testing::firstOfKind(state, testing::kComputer);
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    game::Location const from = state.findVehicle(ship)->location;
    game::Sector const target = besides(from.sector);
    std::vector<std::int32_t> raiders;
    for (int i = 1; i <= 3; ++i) {
        game::Vehicle raider = *state.findVehicle(ship);
        raider.owner = other;
        raider.fleet = game::FleetId::none();
        raider.orders.clear();
        raider.name = "Raider " + std::to_string(i);
        raider.location = game::Location{from.system, target};
        raiders.push_back(state.addVehicle(raider).id.value);
    }
    std::vector<std::int32_t>& seen = state.empires[static_cast<std::size_t>(viewer.value)].knowledge.seen_vehicles;
    seen.insert(seen.end(), raiders.begin(), raiders.end());
    std::ranges::sort(seen);

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });
    std::vector<std::size_t> popup;  // the popup's candidates after each frame
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == 2) game.ui.selectVehicleRequest = ship;
        if (frame == 4) game.main.beginPick(Pick::Attack, "Attack: pick a target");
    };
    hooks.afterFrame = [&](int) { popup.push_back(game.main.objectPick ? game.main.objectPick->candidates.size() : 0); };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script = "wait 6\nclick " + sectorPoint(target) +
                               "\nwait 3\nscreenshot pick\nkey Escape\nwait 3\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "order_pick_attack", hooks);
    setKitSoundListener({});
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"pick"}));
    EXPECT_TRUE(std::ranges::find(popup, 3U) != popup.end());
    EXPECT_FALSE(game.main.objectPick);
    EXPECT_EQ(game.main.pick, Pick::None);
    // Escape took the popup, not the selection, and no order was given.
    EXPECT_EQ(game.main.vehicle, ship);
    EXPECT_TRUE(game.session->turnCommands.empty());
    EXPECT_EQ(sounds, (std::vector<std::string>{"close"}));
}

}  // namespace
}  // namespace vastrel::client::classic
