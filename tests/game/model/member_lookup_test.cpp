#include "game/model/member_lookup.h"

#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

// Vehicles in id order as a long game leaves them: the early ids mostly
// gone, the late ones mostly there.
std::vector<Vehicle> longGameList(RandomState& random, std::int32_t start) {
    std::vector<Vehicle> vehicles;
    std::int32_t next = start;
    std::size_t const sparse = random.below(300);
    std::size_t const dense = random.below(300);
    for (std::size_t i = 0; i < sparse + dense; ++i) {
        Vehicle vehicle;
        vehicle.id = VehicleId{next};
        vehicles.push_back(vehicle);
        next += 1 + static_cast<std::int32_t>(i < sparse ? random.below(12) : (random.below(6) == 0 ? 1 : 0));
    }
    return vehicles;
}

// Runs of ids as fleets list their members: mostly near one another, now
// and then anywhere, gone, or beyond both ends of the list.
std::vector<VehicleId> memberRuns(RandomState& random, std::int32_t last) {
    std::vector<VehicleId> ids;
    std::int32_t at = 0;
    for (int i = 0; i < 4'000; ++i) {
        std::uint64_t const kind = random.below(10);
        if (kind == 0) {
            at = static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(last) + 40)) - 20;
        } else if (kind == 1) {
            ids.push_back(VehicleId::none());
            continue;
        } else {
            at += static_cast<std::int32_t>(random.below(9)) - 3;
        }
        ids.push_back(VehicleId{at});
    }
    return ids;
}

// The lookup's answer is findVehicle's, whatever order the ids come in.
TEST(MemberLookup, FindsWhatFindVehicleFinds) {
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState state;
        state.vehicles = longGameList(random, static_cast<std::int32_t>(random.below(100)));
        std::int32_t const last = state.vehicles.empty() ? 0 : state.vehicles.back().id.value;
        MemberLookup lookup(state);
        for (VehicleId const id : memberRuns(random, last)) {
            Vehicle const* const expected = state.findVehicle(id);
            ASSERT_EQ(lookup.find(id), expected) << id.value;
            found += expected != nullptr ? 1 : 0;
        }
    }
    EXPECT_GT(found, 10'000u);
}

}  // namespace
}  // namespace vastrel::game
