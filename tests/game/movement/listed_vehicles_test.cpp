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

// Looked up after a record, any of the list's or none, as a fleet's members
// are, the ids answer what findVehicle answers, whether or not they stand
// right after it.
TEST_F(MovementFixture, ListedVehiclesAfterAPreviousAreThoseFindVehicleFinds) {
    std::size_t after = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        std::int32_t next = testing::fillWithGaps(state.vehicles, random, 300);
        auto const c = context();
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            movement::ListedVehicles const listed(*c);
            Vehicle* previous = nullptr;
            for (std::int32_t id = -2; id <= next + 2; ++id) {
                Vehicle const* const expected = state.findVehicle(VehicleId{id});
                bool const rightAfter = previous != nullptr && previous + 1 == expected;
                Vehicle* const found = listed.findAfter(VehicleId{id}, previous);
                EXPECT_EQ(found, expected) << id;
                after += rightAfter ? 1 : 0;
                // Now the record found, now another or none.
                std::uint64_t const kind = random.below(4);
                if (kind == 0 || state.vehicles.empty()) {
                    previous = nullptr;
                } else if (kind == 1) {
                    previous = state.vehicles.data() + random.below(state.vehicles.size());
                } else if (found != nullptr) {
                    previous = found;
                }
            }
            testing::removeAndAdd(state.vehicles, random, next);
        }
    }
    EXPECT_GT(after, 500u);
}

}  // namespace
}  // namespace vastrel::game::movementtest
