// Per-design sight tables kept across knowledge updates change no knowledge:
// seeded states with damaged vehicles and unit groups of several stacks,
// updated one after another under an open scope, and again after their
// designs changed under the same ids, know what they know without one.

#include "plausible_states.h"
#include "sight_rules.h"

#include "game/numbers/random.h"
#include "game/support/changed_designs.h"
#include "game/visibility/sight_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using testing::withChangedDesigns;

GameState plausibleState(Rules const& rules, std::uint64_t seed) {
    sight::PlausibleSizes sizes;
    sizes.systems = 5 + static_cast<std::int32_t>(seed % 4);
    sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
    sizes.vehicles = 200;
    GameState state = sight::PlausibleStateBuilder(seed).build(rules, sizes);
    // Some vehicles damaged, their sensors and cloaks broken among them.
    RandomState random = RandomState::fromSeed(seed ^ 0xda3aU);
    for (Vehicle& vehicle : state.vehicles) {
        if (random.below(10) < 5 || vehicle.design < 0) continue;
        Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
        vehicle.component_damage.assign(design.entries.size(), 0);
        for (std::int32_t& damage : vehicle.component_damage)
            damage = static_cast<std::int32_t>(random.below(sight::kComponentStructure + 1));
    }
    return state;
}

std::vector<EmpireKnowledge> knowledgeOf(Rules const& rules, GameState state) {
    rules.updateKnowledge(state);
    std::vector<EmpireKnowledge> known;
    for (Empire const& empire : state.empires) known.push_back(empire.knowledge);
    return known;
}

class SightTablesChangeNothing : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SightTablesChangeNothing, DamagedStackedAndChangedDesigns) {
    auto const rules = sight::makeSightRules();
    std::uint64_t const seed = GetParam();
    std::vector<GameState> const games = [&] {
        GameState first = plausibleState(*rules, seed);
        GameState changed = withChangedDesigns(first);
        return std::vector<GameState>{std::move(first), std::move(changed), plausibleState(*rules, seed + 100)};
    }();
    std::vector<std::vector<EmpireKnowledge>> expected;
    for (GameState const& game : games) expected.push_back(knowledgeOf(*rules, game));
    EXPECT_NE(expected[0], expected[1]);

    SightTableScope const scope(*rules);
    // Each game twice, the tables made by one game asked by the next, and the
    // first game again after its designs changed under the same ids.
    for (std::size_t const k : {0, 0, 1, 1, 0, 2, 2, 1}) EXPECT_EQ(knowledgeOf(*rules, games[k]), expected[k]) << k;
    {
        SightTableScope const inner(*rules);
        EXPECT_EQ(knowledgeOf(*rules, games[2]), expected[2]);
    }
    EXPECT_EQ(knowledgeOf(*rules, games[0]), expected[0]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SightTablesChangeNothing, ::testing::Values(1U, 2U, 3U, 4U, 5U, 6U));

// Tables open for one data set answer nothing for another: the other's
// knowledge is its own, here with a stronger EM sensor.
TEST(SightTables, OtherRulesSeeWithTheirOwn) {
    auto const rules = sight::makeSightRules();
    auto const stronger = sight::makeSightRules("9");
    GameState const game = plausibleState(*rules, 11);
    std::vector<EmpireKnowledge> const own = knowledgeOf(*stronger, game);
    EXPECT_NE(own, knowledgeOf(*rules, game));
    SightTableScope const scope(*rules);
    static_cast<void>(knowledgeOf(*rules, game));
    EXPECT_EQ(knowledgeOf(*stronger, game), own);
    {
        SightTableScope const other(*stronger);
        EXPECT_EQ(knowledgeOf(*stronger, game), own);
        static_cast<void>(knowledgeOf(*rules, game));
    }
    EXPECT_EQ(knowledgeOf(*stronger, game), own);
}

}  // namespace
}  // namespace vastrel::game
