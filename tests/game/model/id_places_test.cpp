#include "game/model/id_places.h"

#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "long_game_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

using testing::longGameList;

// The table's answer, and findVehicle where it has none, is findVehicle's
// answer for every id near a listed one: for the list it was made from, and
// after removals and additions it was not told of, where it may have no
// answer but never a wrong one.
TEST(IdPlaces, FindsWhatFindVehicleFinds) {
    std::size_t tabled = 0;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState state;
        state.vehicles = longGameList(random, static_cast<std::int32_t>(random.below(100)));
        IdPlaces<Vehicle> places;
        places.take(state.vehicles);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            std::int32_t const last = state.vehicles.empty() ? 0 : state.vehicles.back().id.value;
            for (std::int32_t id = -3; id <= last + 20; ++id) {
                Vehicle* const expected = state.findVehicle(VehicleId{id});
                Vehicle* const found = places.find(state.vehicles, VehicleId{id});
                if (round == 0) {
                    EXPECT_EQ(found, expected) << id;
                    tabled += found != nullptr ? 1 : 0;
                } else if (found != nullptr) {
                    EXPECT_EQ(found, expected) << id;
                }
            }
            // Some removed, some added past the end: the table stays as it was.
            std::erase_if(state.vehicles, [&](Vehicle const&) { return random.below(5) == 0; });
            for (std::uint64_t added = random.below(20); added > 0; --added) {
                Vehicle vehicle;
                vehicle.id = VehicleId{(state.vehicles.empty() ? 0 : state.vehicles.back().id.value) + 1 +
                                       static_cast<std::int32_t>(random.below(4))};
                state.vehicles.push_back(vehicle);
            }
        }
    }
    EXPECT_GT(tabled, 1'000u);
}

// Ids spread too far for a table of their count: none is made, and nothing
// is found through it.
TEST(IdPlaces, MakesNoTableForIdsSpreadTooFar) {
    std::vector<Vehicle> vehicles(2);
    vehicles[0].id = VehicleId{0};
    vehicles[1].id = VehicleId{2'000'000'000};
    IdPlaces<Vehicle> places;
    places.take(vehicles);
    EXPECT_EQ(places.find(vehicles, VehicleId{0}), nullptr);
    EXPECT_EQ(places.find(vehicles, VehicleId{2'000'000'000}), nullptr);
    std::vector<Vehicle> const none;
    places.take(none);
    EXPECT_EQ(places.find(none, VehicleId{0}), nullptr);
}

}  // namespace
}  // namespace vastrel::game
