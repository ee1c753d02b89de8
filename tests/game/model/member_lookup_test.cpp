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

// The record after the last one found answers only where it holds the id,
// and is then findVehicle's answer; the list's last record has none after.
TEST(MemberLookup, NextRecordIsFindVehiclesWhereItHoldsTheId) {
    std::size_t answered = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        GameState state;
        state.vehicles = longGameList(random, static_cast<std::int32_t>(random.below(100)));
        if (state.vehicles.empty()) continue;
        std::int32_t const last = state.vehicles.back().id.value;
        MemberLookup const lookup(state);
        Vehicle const* previous = state.vehicles.data();
        for (VehicleId const id : memberRuns(random, last)) {
            Vehicle const* const next = lookup.next(id, previous);
            bool const holds = previous + 1 != state.vehicles.data() + state.vehicles.size() && previous[1].id == id;
            ASSERT_EQ(next, holds ? previous + 1 : nullptr) << id.value;
            if (next != nullptr) {
                ASSERT_EQ(next, state.findVehicle(id)) << id.value;
                ++answered;
            }
            Vehicle const* const found = state.findVehicle(id);
            previous = found != nullptr && random.below(4) != 0
                           ? found
                           : state.vehicles.data() + random.below(state.vehicles.size());
        }
    }
    EXPECT_GT(answered, 1'000u);
}

}  // namespace
}  // namespace vastrel::game
