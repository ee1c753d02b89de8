#include "game/movement/vehicle_lookup.h"

#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "gappy_vehicles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vastrel::game::movement {
namespace {

// Over seeded lists with the gaps of a long game, and after removals and
// additions it is not told of, the run's look-up answers what findVehicle
// answers: where the list changed length or room, and where it kept both
// (one record gone from the middle, one added at the end), so that the
// table taken before still stands.
TEST(VehicleLookup, AnswersWhatFindVehicleAnswers) {
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState state;
        std::int32_t next = testing::fillWithGaps(state.vehicles, random, 400);
        VehicleLookup lookup;
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            for (std::int32_t id = -2; id <= next + 2; ++id) {
                Vehicle* const expected = state.findVehicle(VehicleId{id});
                EXPECT_EQ(lookup.find(state, VehicleId{id}), expected) << id;
                found += expected != nullptr ? 1 : 0;
            }
            if (round % 2 == 0) {
                testing::removeAndAdd(state.vehicles, random, next);
            } else {
                testing::replaceOne(state.vehicles, random, next);
            }
        }
    }
    EXPECT_GT(found, 2'000u);
}

// Ids at the ends of their range, far below and far above the first one:
// the guess's distance wraps or runs past the list, and the answer is still
// findVehicle's.
TEST(VehicleLookup, IdsFarFromTheFirstAnswerWhatFindVehicleAnswers) {
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t const first : {kLeast, kLeast + 1, -5, 0, 7, kMost - 5}) {
        SCOPED_TRACE(first);
        GameState state;
        // With gaps, so that a guess in reach may hold another id.
        for (std::int32_t const step : {0, 2, 5}) {
            Vehicle vehicle;
            vehicle.id = VehicleId{first + step};
            state.vehicles.push_back(vehicle);
        }
        VehicleLookup lookup;
        for (std::int32_t const id : {kLeast, kLeast + 1, kLeast + 2, kLeast + 5, -6, -5, -4, -3, 0, 1, 2, 5, 7,
                                      8, 9, 12, kMost - 5, kMost - 4, kMost - 3, kMost - 1, kMost}) {
            EXPECT_EQ(lookup.find(state, VehicleId{id}), state.findVehicle(VehicleId{id})) << id;
        }
    }
}

}  // namespace
}  // namespace vastrel::game::movement
