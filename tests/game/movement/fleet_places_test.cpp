// Fleets looked up through the day pass's table answer as GameState::fleet:
// over seeded fleet lists with and without gaps in their ids, lists whose
// ids do not ascend and lists whose ids lie far apart, for ids inside,
// between and beyond theirs.

#include "game/movement/fleet_places.h"

#include "game/numbers/random.h"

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
        std::vector<std::int32_t> table{7, 7, 7};  // what an earlier pass left
        movement::FleetPlaces places(state, table);
        std::int32_t const highest = state.fleets.empty() ? 10 : state.fleets.back().id.value + 10;
        std::int32_t found = 0;
        for (std::int32_t ask = 0; ask < 400; ++ask) {
            FleetId const id{static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(highest) + 20)) - 10};
            Fleet* const expected = state.fleet(id);
            ASSERT_EQ(places.find(id), expected) << id.value;
            found += expected != nullptr ? 1 : 0;
        }
        // Every listed fleet, asked by its own id.
        for (Fleet& fleet : state.fleets) ASSERT_EQ(places.find(fleet.id), state.fleet(fleet.id)) << fleet.id.value;
        // Ids asked at random hit fleets often enough, but where the ids lie far apart.
        if (run.fleets > 1 && run.farGap == 0) {
            EXPECT_GT(found, 20);
        }
    }
}

}  // namespace
}  // namespace vastrel::game
