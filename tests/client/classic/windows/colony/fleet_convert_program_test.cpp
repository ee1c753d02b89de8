// The built vastrel program on saved games of a small simultaneous game of
// the sample data set, played by input scripts as a person plays them: the
// Fleet Transfer window creates a fleet, puts two ships in it and renames
// it; the Convert Resources window plans a conversion at a home colony with
// a Matter Converter. The games saved after the turn hold the fleet and the
// conversion the colony's orders carried out.
#include "game/model/empire.h"
#include "program_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using testing::SmallGame;

TEST(FleetConvertProgram, AFleetOfTwoShipsMadeAndRenamedIsInTheSavedGame) {
    SmallGame game;
    std::vector<game::VehicleId> const ships = classic::testing::vehiclesOf(game.state, game.human);
    ASSERT_GE(ships.size(), 2U);
    std::string const first = game.state.findVehicle(ships[0])->name;
    std::string const second = game.state.findVehicle(ships[1])->name;
    ASSERT_EQ(game.state.findVehicle(ships[0])->location, game.state.findVehicle(ships[1])->location);
    test::TempFolder folder;
    game::GameState const after = game.play(folder, {"--open=Fleet Transfer"},
                                            game.login() +
                                                "click item \"Create Fleet\"\nwait 3\nclick item OK\nwait 3\n"
                                                "click item \"" + first + "\"\nwait 2\n"
                                                "click item \"" + second + "\"\nwait 2\n"
                                                "click item \"Rename Fleet\"\nwait 3\n"
                                                "key Ctrl+A\ntext \"Home Guard\"\nwait 2\nclick item OK\nwait 3\n"
                                                "click item \"Home Guard\"\nwait 2\n"
                                                "click item Close\nwait 3\n" +
                                                game.endTurn());
    ASSERT_GT(after.turn, game.turn);
    auto const guard = std::find_if(after.fleets.begin(), after.fleets.end(),
                                    [](game::Fleet const& each) { return each.name == "Home Guard"; });
    ASSERT_NE(guard, after.fleets.end());
    EXPECT_EQ(guard->owner, game.human);
    EXPECT_EQ(after.fleetMembers(*guard), (std::vector<game::VehicleId>{ships[0], ships[1]}));
}

TEST(FleetConvertProgram, AConversionPlannedAtTheHomeColonyIsCarriedOutByItsOrders) {
    SmallGame game;
    game::ObjectId const home = classic::testing::firstColonyOf(game.state, game.human);
    for (std::size_t i = 0; i < game.rules->facilities.size(); ++i) {
        if (game.rules->facilities[i].name == "Matter Converter") {
            game.state.findColony(home)->facilities.push_back(static_cast<std::int32_t>(i));
        }
    }
    ASSERT_TRUE(game.rules->canConvertResources(game.state, *game.state.findColony(home)));
    test::TempFolder folder;
    game::GameState const after =
        game.play(folder, {"--open=Convert Resources"},
                  game.login() + "click item \"Into Organics##into1\"\nwait 2\n"
                                 "click item from:Minerals\nwait 2\nclick item from:Minerals\nwait 2\n"
                                 "click item \"line:2000 Minerals into 1000 Organics\"\nwait 2\n"
                                 "click item from:Minerals\nwait 2\n"
                                 "click item OK\nwait 3\n" +
                                 game.endTurn());
    ASSERT_GT(after.turn, game.turn);
    game::Empire const& empire = *after.findEmpire(game.human);
    bool converted = false;
    for (game::LogEntry const& entry : empire.turn_log) {
        if (entry.title == "Resources Converted") {
            converted = true;
            EXPECT_NE(entry.text.find("has converted 2000 Minerals into 1000 Organics"), std::string::npos)
                << entry.text;
        }
    }
    EXPECT_TRUE(converted);
}

}  // namespace
}  // namespace vastrel::client
