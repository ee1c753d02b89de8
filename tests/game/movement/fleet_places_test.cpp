// Fleets looked up through the day pass's table answer as GameState::fleet:
// over seeded fleet lists with and without gaps in their ids, lists whose
// ids do not ascend and lists whose ids lie far apart, for ids inside,
// between and beyond theirs, and after the lists changed under a table kept
// from an earlier pass.

#include "game/movement/fleet_places.h"

#include "game/numbers/random.h"
#include "gappy_vehicles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

struct Case {
    char const* name;
    std::uint64_t seed;
    std::int32_t fleets;
    std::int32_t largestGap;  // ids ascend by 1 to this
    bool shuffledPair;        // two neighbours trade places
    std::int32_t farGap;      // one gap this wide at the middle (0 for none)
};

GameState fleetsOf(Case const& run, Random& random) {
    GameState state;
    std::int32_t id = static_cast<std::int32_t>(random.below(5));
    for (std::int32_t f = 0; f < run.fleets; ++f) {
        Fleet fleet;
        fleet.id = FleetId{id};
        state.fleets.push_back(fleet);
        id += 1 + static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(run.largestGap)));
        if (run.farGap > 0 && f == run.fleets / 2) id += run.farGap;
    }
    if (run.shuffledPair && state.fleets.size() > 3) std::swap(state.fleets[1], state.fleets[2]);
    return state;
}

TEST(FleetPlaces, AnswerAsTheStatesFleetLookUp) {
    Case const cases[] = {
        {"ids one after another", 1, 40, 1, false, 0},
        {"small gaps", 2, 60, 3, false, 0},
        {"wide gaps", 3, 50, 20, false, 0},
        {"ids that do not ascend", 4, 30, 3, true, 0},
        {"ids far apart", 5, 30, 2, false, 1'000'000},
        {"no fleet", 6, 0, 1, false, 0},
        {"one fleet", 7, 1, 1, false, 0},
    };
    for (Case const& run : cases) {
        SCOPED_TRACE(run.name);
        Random random = Random::fromSeed(run.seed);
        GameState state = fleetsOf(run, random);
        movement::FleetPlaces places;
        std::int32_t next = state.fleets.empty() ? 0 : state.fleets.back().id.value + 1;
        std::int32_t found = 0;
        // Passes over the list as it stands, and after its ends changed:
        // one fleet gone from the middle and one added in the list's own
        // room, then a fleet gone and two added (the list moved).
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            std::int32_t const highest = state.fleets.empty() ? 10 : state.fleets.back().id.value + 10;
            for (std::int32_t ask = 0; ask < 400; ++ask) {
                FleetId const id{static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(highest) + 20)) -
                                 10};
                Fleet* const expected = state.fleet(id);
                ASSERT_EQ(places.find(state, id), expected) << id.value;
                found += expected != nullptr ? 1 : 0;
            }
            // Every listed fleet, asked by its own id.
            for (Fleet& fleet : state.fleets) {
                ASSERT_EQ(places.find(state, fleet.id), state.fleet(fleet.id)) << fleet.id.value;
            }
            if (round == 0) {
                testing::replaceOne(state.fleets, random, next);
            } else if (!state.fleets.empty()) {
                state.fleets.erase(state.fleets.begin());
                state.fleets.shrink_to_fit();
                for (int added = 0; added < 2; ++added) {
                    Fleet fleet;
                    fleet.id = FleetId{next++};
                    state.fleets.push_back(fleet);
                }
            }
        }
        // Ids asked at random hit fleets often enough, but where the ids lie far apart.
        if (run.fleets > 1 && run.farGap == 0) {
            EXPECT_GT(found, 60);
        }
    }
}

}  // namespace
}  // namespace vastrel::game
