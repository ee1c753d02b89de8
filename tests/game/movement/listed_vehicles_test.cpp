#include "game/movement/listed_vehicles.h"

#include "game/numbers/random.h"
#include "gappy_vehicles.h"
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
        std::int32_t next = testing::fillWithGaps(state.vehicles, random, 300);
        auto const c = context();
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            movement::ListedVehicles const listed(*c);
            for (std::int32_t id = -2; id <= next + 2; ++id) {
                Vehicle const* const expected = state.findVehicle(VehicleId{id});
                EXPECT_EQ(listed.find(VehicleId{id}), expected) << id;
                found += expected != nullptr ? 1 : 0;
            }
            testing::removeAndAdd(state.vehicles, random, next);
        }
    }
    EXPECT_GT(found, 1'000u);
}

}  // namespace
}  // namespace vastrel::game::movementtest
