// "Automatic Colonization Population": every new colony starts with that
// many of its owner's people, and the colonists join them.

#include "colonize_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game::colonytest {
namespace {

class ColonizeWithSettlers : public ColonizeFixture {
protected:
    ColonizeWithSettlers() : ColonizeFixture(5) {}
};

TEST_F(ColonizeWithSettlers, TheColonistsJoinTheSettlersOfTheirRace) {
    ObjectId const planet = freePlanet("Narrow Rock");
    Cargo cargo = people(10);
    cargo.population.push_back(PopulationGroup{kTheirs, 4});
    EXPECT_FALSE(context.colonize(colonyShip(planet, cargo), planet));
    EXPECT_EQ(colonyOn(planet).population, (PopulationGroups{{kOurs, 15}, {kTheirs, 4}}));
}

TEST_F(ColonizeWithSettlers, TheSettlersCountAgainstTheLimit) {
    ObjectId const planet = freePlanet("Narrow Rock");  // room for 30
    EXPECT_FALSE(context.colonize(colonyShip(planet, people(40)), planet));
    EXPECT_EQ(colonyOn(planet).population, (PopulationGroups{{kOurs, 30}}));
}

TEST_F(ColonizeWithSettlers, SettlersComeEvenToAPlanetWithoutRoom) {
    // The settlers are the colony's start, not cargo: the limit does not
    // turn them away, and the ship's people find no room.
    ObjectId const planet = freePlanet("Dead Rock");
    EXPECT_TRUE(context.colonize(colonyShip(planet, people(10)), planet));
    EXPECT_EQ(colonyOn(planet).population, (PopulationGroups{{kOurs, 5}}));
}

}  // namespace
}  // namespace vastrel::game::colonytest
