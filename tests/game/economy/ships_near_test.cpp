// The ships near a colony counted one system at a time for an empire equal
// the walk over the system's vehicles at every place asked, over sample
// games with treaties, cloaked and mothballed ships, and vehicles moved
// onto the colonies' sectors.

#include "../support/sample_states.h"
#include "game/economy/ships_near.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game::testing {
namespace {

TEST(ShipsNear, EachPlaceCountsAsTheWalkOverItsSystem) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    std::size_t nearby = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        // Seed 1 gives 13 systems and 4 empires, seed 2 gives 16 and 5, seed 3 gives 10 and 3;
        // seeds 4 to 6 go through the same sizes again.
        sizes.systems = 10 + static_cast<std::int32_t>(seed % 3) * 3;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        sizes.vehicles = 300;
        sizes.colonyPercent = 60;
        GameState state = buildTurnSample(*rules, sizes, seed);
        RandomState random = RandomState::fromSeed(seed ^ 0x5A1F5ULL);
        auto const below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random.below(n)); };
        std::vector<Location> places;
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony) places.push_back(state.findObject(colony->planet)->location());
        for (Vehicle& vehicle : state.vehicles) {
            // One roll of 0 to 7 makes at most one change to a vehicle, so about half keep their
            // place, status and count.
            std::size_t const roll = below(8);
            if (roll == 0 && !places.empty()) vehicle.location = places[below(places.size())];
            if (roll == 1) vehicle.status = kVehicleCloaked;
            if (roll == 2) vehicle.status = kVehicleMothballed;
            if (roll == 3) vehicle.count = 0;
        }
        for (Empire& empire : state.empires)
            for (Relation& relation : empire.relations)
                if (below(3) == 0) relation.treaty = static_cast<std::uint8_t>(Treaty::Partnership);
        // Two places off the map, at system -1 and at the first number past the systems; both ways
        // of counting have to agree there too.
        places.push_back(Location{SystemId{-1}, Sector{1, 1}});
        places.push_back(Location{SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())}, Sector{2, 2}});
        // Built after the vehicles have moved, since an index made before would list them in their
        // old systems.
        SystemVehicles const index(state, SystemVehicles::PlacesOnly{});
        for (Empire const& empire : state.empires) {
            // One counter serves an empire at every place in turn, so anything it keeps from one
            // system must not leak into the count for the next.
            ShipsNear counter(*rules, state, index, empire.id);
            for (Location const& place : places) {
                ShipCounts const plain = shipsNear(*rules, state, index, empire.id, place);
                EXPECT_EQ(counter.at(place), plain);
                if (plain.oursInSector > 0 && plain.enemiesInSector > 0) ++nearby;
            }
        }
    }
    // Equal counts of zero would prove little, so over 20 pairs of empire and place must have own
    // and enemy ships in one sector.
    EXPECT_GT(nearby, 20U);
}

}  // namespace
}  // namespace vastrel::game::testing
