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

// Lookups that miss often answer from a table of the thread's, which a
// second lookup alive at the same time cannot take: all still answer as
// findVehicle does, over lists of their own, ids close or spread wide.
TEST(MemberLookup, SeveralAtOnceAndWideGapsFindWhatFindVehicleFinds) {
    auto const lastId = [](GameState const& state) {
        return state.vehicles.empty() ? 0 : state.vehicles.back().id.value;
    };
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        std::vector<GameState> states(3);
        states[0].vehicles = longGameList(random, static_cast<std::int32_t>(random.below(100)));
        states[1].vehicles = longGameList(random, static_cast<std::int32_t>(random.below(100)));
        // Every id far from the next, past what the table takes.
        for (std::int32_t i = 0; i < 200; ++i) {
            Vehicle vehicle;
            vehicle.id = VehicleId{i * 40 + static_cast<std::int32_t>(random.below(30))};
            states[2].vehicles.push_back(vehicle);
        }
        MemberLookup first(states[0]);
        MemberLookup second(states[1]);
        MemberLookup wide(states[2]);
        std::vector<std::vector<VehicleId>> ids;
        for (GameState const& state : states) ids.push_back(memberRuns(random, lastId(state)));
        for (std::size_t i = 0; i < ids[0].size(); ++i) {
            ASSERT_EQ(first.find(ids[0][i]), states[0].findVehicle(ids[0][i])) << ids[0][i].value;
            ASSERT_EQ(second.find(ids[1][i]), states[1].findVehicle(ids[1][i])) << ids[1][i].value;
            ASSERT_EQ(wide.find(ids[2][i]), states[2].findVehicle(ids[2][i])) << ids[2][i].value;
        }
    }
    // Once they are gone, a new lookup takes the table again.
    RandomState random = RandomState::fromSeed(99);
    GameState state;
    state.vehicles = longGameList(random, 7);
    MemberLookup lookup(state);
    for (VehicleId const id : memberRuns(random, lastId(state))) {
        ASSERT_EQ(lookup.find(id), state.findVehicle(id)) << id.value;
    }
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
