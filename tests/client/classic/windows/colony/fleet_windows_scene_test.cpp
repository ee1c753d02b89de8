// The Fleet Transfer and Convert Resources windows in a real window, over a
// small simultaneous game of the sample data set with the test
// installation's pictures and classic fonts, played by the pointer as a
// person plays them: two ships put in an empty fleet, and a conversion
// planned at a home colony with a Matter Converter; captured and held
// against the stored pictures, and what the engine made of it checked.
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/convert_resources_screen.h"
#include "client/classic/windows/colony/fleet_transfer_screen.h"
#include "client/sample_game.h"
#include "game/commands/records/orders_commands.h"
#include "game/rules/rules.h"
#include "window_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using FleetWindowsScene = testing::WindowScene;
using testing::Clicks;
using testing::playWindow;

TEST_F(FleetWindowsScene, TwoShipsPutInTheEmptyHomeGuard) {
    auto session = testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true),
                                        game::EmpireId{0});
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(session->state, session->empire);
    ASSERT_GE(ships.size(), 2U);
    game::FleetId const guard{session->state.next_fleet_id};
    game::Location const place = session->state.findVehicle(ships[0])->location;
    ASSERT_TRUE(session->submit(game::cmd::CreateFleet{"Home Guard", {}, place}).ok);
    ScreenArgs args;
    args.vehicle = ships[0].value;
    FleetTransferScreen window(args);
    std::string const first = session->state.findVehicle(ships[0])->name;
    std::string const second = session->state.findVehicle(ships[1])->name;
    playWindow(*device, "fleet_transfer_joined.png", *session, window, Clicks{{first, "Home Guard", second}});
    EXPECT_EQ(window.status.text, second + " joined the fleet.");
    EXPECT_EQ(session->state.fleetMembers(*session->state.fleet(guard)), (std::vector<game::VehicleId>{ships[0], ships[1]}));
}

TEST_F(FleetWindowsScene, RadioactivesAndMineralsPlannedIntoOrganics) {
    auto session = testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true),
                                        game::EmpireId{0});
    game::ObjectId const home = testing::firstColonyOf(session->state, session->empire);
    for (std::size_t i = 0; i < session->rules->facilities.size(); ++i) {
        if (session->rules->facilities[i].name == "Matter Converter") {
            session->state.findColony(home)->facilities.push_back(static_cast<std::int32_t>(i));
        }
    }
    game::OrderList const before = session->state.findColony(home)->orders;
    ConvertResourcesScreen window(ScreenArgs{});
    playWindow(*device, "convert_resources_planned.png", *session, window,
               Clicks{{"Into Organics##into1", "from:Minerals", "from:Minerals", "x 10000", "from:Radioactives"}});
    EXPECT_EQ(window.plan.lines, (std::vector<ConversionLine>{{0, 1, 2000}, {2, 1, 10000}}));
    // Nothing reaches the game before OK.
    EXPECT_EQ(session->state.findColony(home)->orders, before);
}

}  // namespace
}  // namespace vastrel::client::classic
