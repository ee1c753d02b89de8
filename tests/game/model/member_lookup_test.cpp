#include "game/model/member_lookup.h"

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
