/*
 * Tests when an empire has the use of a spaceport in a system and when a colony counts as
 * blockaded. Each test starts from one colony of kUs with a farm alone in the home system, then
 * adds colonies, vehicles, treaties, traits or sightings and asks the rules again on the same
 * state. Later answers in a test therefore rest on the steps before them, and their order matters.
 */
#include "economy_fixture.h"

namespace vastrel::game {
namespace {

class Spaceports : public testing::EconomyFixture {
protected:
    Spaceports() {
        ours = planet(kHome, Sector{4, 4});
        colony(ours, kUs, {kFarm});
    }

    // Finds the colony afresh by its planet at each call, so no pointer to it is held while a test
    // adds more colonies; the planet must hold a colony.
    bool blockaded() { return rules->isBlockaded(state, *state.findColony(ours)); }

    ObjectId ours;
};

TEST_F(Spaceports, OneSpaceportServesTheEmpireInItsSystem) {
    EXPECT_FALSE(rules->hasSpaceport(state, kUs, kHome));
    // The spaceport is the second facility, so a look at the first alone would miss it.
    colony(planet(kAway), kUs, {kShed, kSpaceport});
    EXPECT_FALSE(rules->hasSpaceport(state, kUs, kHome));
    EXPECT_TRUE(rules->hasSpaceport(state, kUs, kAway));
    EXPECT_FALSE(rules->hasSpaceport(state, kEnemy, kAway));
    colony(planet(kHome), kEnemy, {kSpaceport});
    EXPECT_FALSE(rules->hasSpaceport(state, kUs, kHome));
    EXPECT_FALSE(rules->hasSpaceport(state, kUs, SystemId::none()));
}

TEST_F(Spaceports, ARaceWithoutSpaceportsNeedsNone) {
    race(kUs).traits = {kNoSpaceports};
    EXPECT_TRUE(rules->hasSpaceport(state, kUs, kHome));
    // No colony stands in this system, so the trait answers by itself.
    EXPECT_TRUE(rules->hasSpaceport(state, kUs, kAway));
}

TEST_F(Spaceports, OnlyAHostileShipOrBaseInTheSectorBlockades) {
    std::int32_t const ship = design(kShipHull);
    std::int32_t const base = design(kBaseHull);
    std::int32_t const fighter = design(kFighterHull);
    struct Case {
        char const* what;
        EmpireId owner;
        std::int32_t design;
        bool sameSector;
        std::uint8_t status;
        std::int32_t count;
        bool blockades;
    };
    // The first row blockades; later ones change its owner, design, sector, status or count. Five
    // fighters show that number does not make up for the kind of hull.
    for (Case const& c : {
             Case{"enemy ship", kEnemy, ship, true, kVehicleNormal, 1, true},
             Case{"enemy base", kEnemy, base, true, kVehicleNormal, 1, true},
             Case{"enemy ship of a design the state lacks", kEnemy, 99, true, kVehicleNormal, 1, true},
             Case{"enemy ship elsewhere in the system", kEnemy, ship, false, kVehicleNormal, 1, false},
             Case{"enemy fighters", kEnemy, fighter, true, kVehicleNormal, 5, false},
             Case{"mothballed enemy ship", kEnemy, ship, true, kVehicleMothballed, 1, false},
             Case{"destroyed enemy ship", kEnemy, ship, true, kVehicleNormal, 0, false},
             Case{"cloaked enemy ship out of view", kEnemy, ship, true, kVehicleCloaked, 1, false},
             Case{"ship at Non-Aggression", kNeighbour, ship, true, kVehicleNormal, 1, false},
             Case{"own ship", kUs, ship, true, kVehicleNormal, 1, false},
         }) {
        // Leaves the visitor of this row alone in the state; the ship of the first row would
        // otherwise blockade in every later one.
        state.vehicles.clear();
        Location where = placeOf(ours);
        if (!c.sameSector) where.sector = Sector{5, 4};
        Vehicle& visitor = vehicle(c.owner, c.design, where);
        visitor.status = c.status;
        visitor.count = c.count;
        EXPECT_EQ(blockaded(), c.blockades) << c.what;
    }
}

TEST_F(Spaceports, ACloakedShipBlockadesOnceInView) {
    Vehicle& cloaked = vehicle(kEnemy, design(kShipHull), placeOf(ours));
    cloaked.status = kVehicleCloaked;
    EXPECT_FALSE(blockaded());
    // The enemy seeing its own ship does not matter; the colony's owner must.
    state.empires[1].knowledge.seen_vehicles = {cloaked.id.value};
    EXPECT_FALSE(blockaded());
    state.empires[0].knowledge.seen_vehicles = {7, cloaked.id.value};
    EXPECT_TRUE(blockaded());
}

TEST_F(Spaceports, AHostileColonyInTheSectorBlockades) {
    ObjectId const neighbour = planet(kHome, Sector{4, 4});
    colony(neighbour, kNeighbour);
    EXPECT_FALSE(blockaded());
    colony(neighbour, kEnemy);
    EXPECT_TRUE(blockaded());
    // Only the colony owner's treaty counts.
    setTreaty(kUs, kEnemy, Treaty::TradeAlliance);
    EXPECT_FALSE(blockaded());
    // The next step puts this owner at war, yet the colony is at 5,5 and not at 4,4: in the
    // system, but outside the sector.
    colony(planet(kHome, Sector{5, 5}), kNeighbour);
    setTreaty(kUs, kNeighbour, Treaty::War);
    EXPECT_FALSE(blockaded());
}

}  // namespace
}  // namespace vastrel::game
