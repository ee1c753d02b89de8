// Orders run as a person gives them, in a real window over a simultaneous
// game of the sample data set run by the tests' stand-in for the classic
// mode: Set Patrol pressed for the selected ship, two sectors clicked and
// then the ship's own, which leaves three moves repeating in the ship's
// orders; and Change Formation for a fleet, its list over the main window
// and a row chosen, which sends the formation and shows the strategy list.
// The patrol prompt and the formation list are held against stored
// pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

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

// Two steps off the sector along one axis, inside the grid.
std::uint8_t twoOff(std::uint8_t at) { return static_cast<std::uint8_t>(at >= 10 ? at - 2 : at + 2); }

using OrderRunScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(OrderRunScene, ASetPatrolOfTwoClicksAndTheShipsOwnSectorRepeatsThreeMoves) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    game::Location const home = state.findVehicle(ship)->location;
    // The first point shares the ship's row and the second its column, so the three points of the
    // route differ. A ship at x = 3 gets 5, and one at x = 10 gets 8.
    game::Location const first{home.system, game::Sector{twoOff(home.sector.x), home.sector.y}};
    game::Location const second{home.system, game::Sector{home.sector.x, twoOff(home.sector.y)}};

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.drawMap = true;
    // The state is moved into the session here, so the ids and locations the test needs were
    // copied out above. From here on it is read through game.session->state.
    game.session = testing::makeSession(std::move(state), viewer);
    std::vector<std::string> prompts;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        // The selection is requested two frames before the order is pressed, so the main window
        // has time to take it up. The script waits six frames before its first click, when the
        // patrol pick is already running.
        if (frame == 2) game.ui.selectVehicleRequest = ship;
        if (frame == 4) {
            // A failure here leaves the lambda and not the test, so the press is skipped but the
            // script still runs and the later checks fail as well.
            ASSERT_TRUE(game.main.availableOrders(game.ui)[static_cast<std::size_t>(OrderId::Patrol)]);
            game.main.pressOrder(game.ui, OrderId::Patrol);
        }
    };
    hooks.afterFrame = [&](int) {
        // A prompt is noted when it differs from the last one, so the list shows the sequence of
        // prompts however many frames each stays up.
        if (game.main.pick == Pick::Patrol && (prompts.empty() || prompts.back() != game.main.pickPrompt)) {
            prompts.push_back(game.main.pickPrompt);
        }
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script = "wait 6\nclick " + sectorPoint(first.sector) + "\nwait 3\nscreenshot prompt\nclick " +
                               sectorPoint(second.sector) + "\nwait 3\nclick " + sectorPoint(home.sector) +
                               "\nwait 3\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "order_run_patrol", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"prompt"}));
    // There is no prompt for three points: the click on the ship's own sector closes the route and
    // ends the pick.
    EXPECT_EQ(prompts, (std::vector<std::string>{patrolPrompt(0), patrolPrompt(1), patrolPrompt(2)}));
    EXPECT_EQ(game.main.pick, Pick::None);
    EXPECT_EQ(game.main.orderMessage, "");

    game::OrderList expected;
    // The ship's own sector comes last, so the repeated route leads back to its start.
    for (game::Location const& point : {first, second, home}) {
        game::Order move = blankOrder(game::orderKindValue(game::OrderKind::MoveTo));
        move.location = point;
        expected.push_back(move);
    }
    game::GameState const& live = game.session->state;
    game::Vehicle const& moved = *live.findVehicle(ship);
    game::Fleet const* const fleet = live.fleet(moved.fleet);
    // Orders of a ship in a fleet are kept by the fleet, so the check asks whichever of the two
    // holds them. The repeat flag below follows the same rule.
    EXPECT_EQ(fleet != nullptr ? live.fleetOrders(*fleet) : moved.orders, expected);
    EXPECT_TRUE(fleet != nullptr ? live.fleetRepeatsOrders(*fleet) : moved.repeat_orders != 0);
    // Three held moves, then the release of the whole route.
    ASSERT_EQ(game.session->turnCommands.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) {
        auto const* const sent = std::get_if<game::cmd::SetOrders>(&game.session->turnCommands[i]);
        ASSERT_NE(sent, nullptr) << i;
        // The moves at indexes 0 to 2 are held, so the ship does not set off while the route is
        // being clicked; the command at index 3 lets it go.
        EXPECT_EQ(sent->hold, i < 3) << i;
    }
}

TEST_F(OrderRunScene, AFormationChosenFromItsListSendsItAndShowsTheStrategies) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    game::FleetId group = state.findVehicle(ship)->fleet;
    // The order under test needs a fleet, so one is made around the ship if the sample game has
    // not put it in any. Either way group is valid afterwards.
    if (group.isNone()) {
        game::Fleet made;
        made.owner = viewer;
        made.name = "Vanguard";
        group = state.addFleet(made).id;
        state.fleet(group)->add(*state.findVehicle(ship));
        // The new fleet is given the ship's location, so that the two stand in the same place.
        state.fleet(group)->location = state.findVehicle(ship)->location;
    }
    // Read before the state moves into the session; it is the strategy that the command must pass
    // on unchanged.
    std::int32_t const strategy = state.fleet(group)->strategy;

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    std::vector<std::string> titles;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == 2) game.ui.selectVehicleRequest = ship;
        // The strategy order starts with the formation list; the strategy list follows once a
        // formation is chosen.
        if (frame == 4) game.main.pressOrder(game.ui, OrderId::Strategy);
    };
    hooks.afterFrame = [&](int) {
        // An empty title stands for no open list, so the sequence also shows when a list opens and
        // closes.
        std::string const title = game.main.choiceList ? game.main.choiceList->title : std::string();
        if (titles.empty() || titles.back() != title) titles.push_back(title);
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    // The click on Box sends the formation and brings up the strategy list. Escape then closes
    // that list without a choice, which is why one command is expected and not two.
    std::string const script = "wait 6\nscreenshot formations\nclick item Box\nwait 3\nkey Escape\nwait 3\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "order_run_formation", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"formations"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"", "Select Formation", "Select Strategy", ""}));
    // The request named the ship, yet the main window ends with its fleet selected, and the
    // command is addressed to that fleet.
    EXPECT_EQ(game.main.fleet, group);
    ASSERT_EQ(game.session->turnCommands.size(), 1U);
    auto const* const sent = std::get_if<game::cmd::SetFleetOptions>(&game.session->turnCommands[0]);
    ASSERT_NE(sent, nullptr);
    // Box is formation 2. The command carries both options together, so the old strategy has to go
    // with it or it would be overwritten.
    EXPECT_EQ(*sent, (game::cmd::SetFleetOptions{group, 2, static_cast<std::uint32_t>(strategy)}));
    EXPECT_EQ(game.session->state.fleet(group)->formation, 2);
}

}  // namespace
}  // namespace vastrel::client::classic
