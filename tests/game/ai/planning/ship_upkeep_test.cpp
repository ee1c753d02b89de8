// The ship upkeep the planners weigh, with the upkeep of one ship kept by
// design and system, equals the sum of every counted vehicle's own
// maintenance: over seeded fleets of a few designs, mothballed and gone
// vehicles among them, in two systems of which one has a repair dock and
// ships with docks, which cut the upkeep there.

#include "../../economy/economy_fixture.h"
#include "game/ai/planning/ai_economy.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

class ShipUpkeep : public testing::EconomyFixture {};

TEST_F(ShipUpkeep, IsEachVehiclesMaintenanceWhereItStands) {
    ObjectId const dockPlanet = planet(kAway, Sector{2, 2});
    colony(dockPlanet, kUs, {kRepairDock});
    std::vector<std::int32_t> designs;
    for (std::int32_t const hull : {kFreighterHull, kLeanHull, kBargeHull}) {
        for (std::vector<DesignEntry> const& entries :
             {std::vector<DesignEntry>{}, std::vector<DesignEntry>{DesignEntry{kDockPod, -1}}}) {
            std::int32_t const id = design(hull, entries);
            state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
            designs.push_back(id);
        }
    }
    std::size_t reduced = 0;
    for (std::uint64_t const seed : {7U, 1234U, 98765U}) {
        SCOPED_TRACE(seed);
        GameState const start = state;
        RandomState random = RandomState::fromSeed(seed);
        for (int n = 0; n < 60; ++n) {
            // Docks on ships away only, so that home stays without one.
            std::size_t const which = random.below(designs.size());
            SystemId const system = random.below(2) == 0 && which % 2 == 0 ? kHome : kAway;
            Location const where{system, Sector{static_cast<std::uint8_t>(random.below(4)),
                                                static_cast<std::uint8_t>(random.below(4))}};
            EmpireId const owner = random.below(5) == 0 ? kEnemy : kUs;
            Vehicle& made = vehicle(owner, designs[which], where);
            made.count = static_cast<std::int32_t>(random.below(6));
            if (random.below(8) == 0) made.status = kVehicleMothballed;
        }
        Resources plain;
        for (Vehicle const& each : state.vehicles) {
            if (each.owner != kUs || each.count <= 0) continue;
            Resources const own = rules->vehicleMaintenance(state, each);
            plain = saturatingAdd(plain, own);
            Vehicle one = each;
            one.location = Location{kHome, Sector{0, 0}};
            one.status = 0;
            if (each.status != kVehicleMothballed && own != rules->vehicleMaintenance(state, one)) ++reduced;
        }
        EXPECT_EQ(ai::shipUpkeepOf(*rules, state, kUs), plain);
        state = start;
    }
    EXPECT_GT(reduced, 10U) << "the docks cut some vehicles' upkeep";
}

}  // namespace
}  // namespace vastrel::game
