// The limit on ships and bases answered by the ships last found to reach it
// equals the walk over every vehicle after each change of the vehicles: new
// ones, lost ones, ones handed over or turned into units by their design.

#include "../support/sample_states.h"
#include "game/construction/ship_limit.h"
#include "game/queries/ship_counts.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game::testing {
namespace {

TEST(ShipLimit, EqualsTheWalkOverEveryVehicleAfterEachChange) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    std::int32_t unitDesign = -1;
    std::size_t reached = 0;
    std::size_t missed = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        sizes.systems = 10;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 2);
        sizes.vehicles = 240;
        GameState state = buildTurnSample(*rules, sizes, seed);
        for (std::size_t d = 0; d < state.designs.size() && unitDesign < 0; ++d) {
            Hull const* const hull = rules->vehicleSize(static_cast<std::uint32_t>(state.designs[d].hull));
            if (hull != nullptr && isUnit(hull->vehicleType)) unitDesign = static_cast<std::int32_t>(d);
        }
        RandomState random = RandomState::fromSeed(seed ^ 0x5417ULL);
        auto const below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random.below(n)); };
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE(step);
            EmpireId const empire = state.empires[below(state.empires.size())].id;
            // Limits around what the empires hold, so that both answers come.
            state.options.max_ships_per_player = static_cast<std::int32_t>(below(70)) - 2;
            for (int ask = 0; ask < 3; ++ask) {
                bool const plain = hasShipsAndBases(*rules, state, empire, state.options.max_ships_per_player);
                EXPECT_EQ(construction::atShipLimit(*rules, state, empire), plain);
                ++(plain ? reached : missed);
                if (state.vehicles.empty()) break;
                Vehicle& vehicle = state.vehicles[below(state.vehicles.size())];
                switch (below(5)) {
                case 0: vehicle.owner = state.empires[below(state.empires.size())].id; break;
                case 1: state.vehicles.erase(state.vehicles.begin() + static_cast<std::ptrdiff_t>(
                                                                          below(state.vehicles.size())));
                    break;
                case 2:
                    if (unitDesign >= 0) vehicle.design = unitDesign;
                    break;
                case 3: vehicle.count = 0; break;
                default: state.vehicles.push_back(vehicle); break;
                }
            }
        }
    }
    EXPECT_GT(reached, 100U);
    EXPECT_GT(missed, 100U);
}

}  // namespace
}  // namespace vastrel::game::testing
