// A new game on the sample data set gives every empire a homeworld colony
// with facilities, further starting planets to all but the neutral ones,
// and comes out the same, digest for digest, from one seed.

#include "game/newgame/new_game.h"

#include "game/codec/state_digest.h"
#include "game/model/game_state.h"

#include "sample_new_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::fourEmpires;

GameState made(GameSetup const& setup) { return testing::madeGame(setup); }

TEST(NewGameHomes, EveryEmpireStartsOnAHomeworldColonyWithFacilities) {
    GameState const state = made(fourEmpires());
    ASSERT_EQ(state.empires.size(), 4U);
    std::vector<SystemId> homes;
    for (Empire const& empire : state.empires) {
        SCOPED_TRACE(empire.name);
        ASSERT_TRUE(empire.home_system.isSome());
        homes.push_back(empire.home_system);
        std::vector<ObjectId> const colonies = state.empireColonies(empire.id);
        ASSERT_EQ(colonies.size(), empire.isNeutral() ? 1U : 2U);
        bool homeworldAtHome = false;
        for (ObjectId const planet : colonies) {
            Colony const& colony = *state.findColony(planet);
            Object const& object = *state.findObject(planet);
            EXPECT_EQ(colony.colony_type, "Homeworld");
            EXPECT_EQ(colony.homeworld, 1);
            EXPECT_GT(colony.totalPopulation(), 0);
            EXPECT_FALSE(colony.facilities.empty());
            EXPECT_EQ(object.atmosphere, empire.race.atmosphere);
            EXPECT_TRUE(std::binary_search(empire.claimed_systems.begin(), empire.claimed_systems.end(), object.system));
            EXPECT_TRUE(empire.knowledge.hasExplored(object.system));
            if (object.system == empire.home_system && object.sector == empire.home_sector) homeworldAtHome = true;
        }
        EXPECT_TRUE(homeworldAtHome);
    }
    // Evenly distributed and no shared systems, the game's defaults.
    std::sort(homes.begin(), homes.end());
    EXPECT_EQ(std::adjacent_find(homes.begin(), homes.end()), homes.end());
}

// The whole first state of this game, frozen. It changes only when what a
// new game produces changes on purpose: then check that the change is the
// intended one, and copy the digest that the failure prints into kDigest.
TEST(NewGameHomes, TheGameOfOneSeedIsFrozen) {
    constexpr std::uint64_t kDigest = 0x23d3762530e6987ULL;
    GameSetup const setup = fourEmpires();
    GameState const first = made(setup);
    GameState const second = made(setup);
    EXPECT_TRUE(first == second);
    std::uint64_t const digest = stateDigest(first);
    EXPECT_EQ(digest, kDigest) << "the new digest: 0x" << std::hex << digest << "ULL";
}

}  // namespace
}  // namespace vastrel::game
