// The built vastrel program on saved games of a small simultaneous game of
// the sample data set, played by input scripts as a person plays them from
// the main window's order buttons: the Scrap window mothballs a ship and
// scraps two facilities of the home colony; the Abandon Planet window gives
// up a small second colony. The games saved after the turn show both.
#include "game/abilities/ability.h"
#include "game/model/colony.h"
#include "game/model/vehicle.h"
#include "program_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

// The home colony of the shared small game.
struct ScrapGame : testing::SmallGame {
    game::ObjectId home = classic::testing::firstColonyOf(state, human);
};

TEST(ScrapAbandonProgram, AShipMothballedAndTwoFacilitiesScrappedAreInTheSavedGame) {
    ScrapGame game;
    game::VehicleId const ship = classic::testing::firstVehicleOf(game.state, game.human);
    game::Vehicle const& shown = *game.state.findVehicle(ship);
    ASSERT_EQ(shown.location, game.state.findObject(game.home)->location());
    // Two facilities that are no space yard: the mothballing needs one.
    std::vector<std::int32_t> const before = game.state.findColony(game.home)->facilities;
    std::vector<std::size_t> slots;
    for (std::size_t slot = 0; slot < before.size() && slots.size() < 2; ++slot) {
        auto const type = static_cast<std::uint32_t>(before[slot]);
        if (!game::hasAbility(game.rules->abilitiesOfFacility(type), game::AbilityType::SpaceYard)) {
            slots.push_back(slot);
        }
    }
    ASSERT_EQ(slots.size(), 2U);
    std::string script = game.login() + "click tag order:scrap\nwait 3\n" + "click item \"" + shown.name +
                         "\"\nwait 2\nclick item Mothball\nwait 2\n"
                         "click item \"status:1 vehicle will be mothballed when it first acts this turn.\"\n"
                         "click item Facilities\nwait 2\n";
    for (std::size_t const slot : slots) {
        std::string const name = game.rules->facilities[static_cast<std::size_t>(before[slot])].name;
        script += "click item \"" + name + " #" + std::to_string(slot) + "\"\nwait 2\n";
    }
    script += "click item \"Scrap Facilities\"\nwait 2\nclick item \"status:2 facilities scrapped.\"\n"
              "click item Close\nwait 3\n" + game.endTurn();

    test::TempFolder folder;
    game::GameState const after = game.play(folder, {"--select=" + std::to_string(ship.value)}, script);
    ASSERT_GT(after.turn, game.turn);
    ASSERT_NE(after.findVehicle(ship), nullptr);
    EXPECT_EQ(after.findVehicle(ship)->status, game::kVehicleMothballed);
    std::vector<std::int32_t> kept = before;
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(slots[1]));
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(slots[0]));
    std::vector<std::int32_t> const& now = after.findColony(game.home)->facilities;
    // What the turn built is added behind the facilities kept.
    ASSERT_GE(now.size(), kept.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin()));
}

TEST(ScrapAbandonProgram, ASmallColonyAbandonedWithItsFacilityScrappedIsGoneAfterTheTurn) {
    ScrapGame game;
    game::Location const homePlace = game.state.findObject(game.home)->location();
    game::ObjectId small;
    for (game::Object const& object : game.state.galaxy.objects) {
        bool const planet = object.kind == game::kObjectPlanet;
        if (planet && object.system == homePlace.system && object.sector != homePlace.sector &&
            game.state.findColony(object.id) == nullptr) {
            small = object.id;
            break;
        }
    }
    ASSERT_TRUE(small.isSome());
    auto const slot = static_cast<std::size_t>(small.value);
    if (game.state.colonies.size() <= slot) game.state.colonies.resize(slot + 1);
    game::Colony colony;
    colony.planet = small;
    colony.owner = game.human;
    colony.population = {game::PopulationGroup{game.human, 5}};
    colony.facilities = {game.state.findColony(game.home)->facilities.front()};
    game.state.colonies[slot] = std::move(colony);
    std::string const name = game.state.findObject(small)->name;

    test::TempFolder folder;
    game::GameState const after =
        game.play(folder, {},
                  game.login() + "click sector colony+!home\nwait 3\nclick tag order:abandon-planet\nwait 3\n"
                                 "click item \"Abandon " + name + "? Its people leave.\"\n"
                                 "click item Yes\nwait 3\n"
                                 "click item Yes\nwait 3\n" +
                                 game.endTurn());
    ASSERT_GT(after.turn, game.turn);
    game::Colony const* const left = after.findColony(small);
    EXPECT_EQ(left, nullptr);
    ASSERT_NE(after.findColony(game.home), nullptr);
    EXPECT_EQ(after.findColony(game.home)->owner, game.human);
}

}  // namespace
}  // namespace vastrel::client
