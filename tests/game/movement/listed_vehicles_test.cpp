#include "game/movement/listed_vehicles.h"

#include "game/numbers/random.h"
#include "movement_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace vastrel::game::movementtest {
namespace {

// Over seeded lists with the gaps of a long game, and after removals and
// additions made since the run's look-up last looked, the ids' own places
// answer what findVehicle answers.
TEST_F(MovementFixture, ListedVehiclesAreThoseFindVehicleFinds) {
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        state.vehicles.clear();
        std::int32_t next = static_cast<std::int32_t>(random.below(30));
        for (std::size_t i = 0, count = 1 + random.below(300); i < count; ++i) {
            Vehicle vehicle;
            vehicle.id = VehicleId{next};
            state.vehicles.push_back(vehicle);
            next += 1 + static_cast<std::int32_t>(random.below(3) == 0 ? random.below(25) : 0);
        }
        auto const c = context();
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            movement::ListedVehicles const listed(*c);
            for (std::int32_t id = -2; id <= next + 2; ++id) {
                Vehicle const* const expected = state.findVehicle(VehicleId{id});
                EXPECT_EQ(listed.find(VehicleId{id}), expected) << id;
                found += expected != nullptr ? 1 : 0;
            }
            std::erase_if(state.vehicles, [&](Vehicle const&) { return random.below(6) == 0; });
            for (std::uint64_t added = random.below(10); added > 0; --added) {
                Vehicle vehicle;
                vehicle.id = VehicleId{next++};
                state.vehicles.push_back(vehicle);
            }
        }
    }
    EXPECT_GT(found, 1'000u);
}

}  // namespace
}  // namespace vastrel::game::movementtest
