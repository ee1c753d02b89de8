// Per-design speed tables change no speed: every vehicle of seeded sample
// games, whole, with broken parts, and after its design changed under an
// open scope, moves as fast with the tables as without them.

#include "game/numbers/random.h"
#include "game/queries/detail/speed_gathering.h"
#include "game/queries/speed_tables.h"
#include "game/support/changed_designs.h"
#include "game/support/sample_states.h"
#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {
namespace {

std::vector<std::int32_t> speedsOf(Rules const& rules, GameState const& state) {
    std::vector<std::int32_t> speeds;
    for (Vehicle const& vehicle : state.vehicles) speeds.push_back(rules.vehicleSpeed(state, vehicle));
    return speeds;
}

// The components that hold a kind the speed reads.
std::vector<std::int32_t> speedParts(Rules const& rules) {
    std::vector<std::int32_t> parts;
    for (std::size_t i = 0; i < rules.components.size(); ++i) {
        if (rules.kindsOfComponent(static_cast<std::uint32_t>(i)).holdsAnyOf(detail::SpeedGathering::kKinds))
            parts.push_back(static_cast<std::int32_t>(i));
    }
    return parts;
}

// A sample game whose designs mostly hold parts that give speed.
GameState speedGame(Rules const& rules, std::uint64_t seed) {
    SampleSizes sizes;
    sizes.vehicles = 200;
    GameState state = SampleStateBuilder(seed).build(rules, sizes);
    std::vector<std::int32_t> const parts = speedParts(rules);
    RandomState random = RandomState::fromSeed(seed ^ 0x5eedU);
    std::vector<Design>& designs = state.designs.edit();
    for (Design& design : designs) {
        for (std::int32_t n = random.uniform(2, 9); n > 0 && !parts.empty(); --n) {
            auto const at = static_cast<std::ptrdiff_t>(random.uniform(0, static_cast<std::int32_t>(design.entries.size())));
            DesignEntry entry;
            entry.component = parts[static_cast<std::size_t>(random.uniform(0, static_cast<std::int32_t>(parts.size()) - 1))];
            design.entries.insert(design.entries.begin() + at, entry);
        }
    }
    // Mostly in supply, so that few ships only crawl.
    for (Vehicle& vehicle : state.vehicles) vehicle.supply = random.uniform(0, 9) == 0 ? 0 : 5000;
    return state;
}

// Each entry of some vehicles damaged up to its structure and a little past.
GameState withBrokenParts(Rules const& rules, GameState state, std::uint64_t seed) {
    RandomState random = RandomState::fromSeed(seed ^ 0xda3aU);
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size() ||
            random.uniform(0, 2) == 0)
            continue;
        Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
        vehicle.component_damage.clear();
        // Now and then a list shorter than the entries.
        std::size_t const listed = random.uniform(0, 3) == 0 ? design.entries.size() / 2 : design.entries.size();
        for (std::size_t i = 0; i < listed; ++i) {
            std::int32_t const structure = rules.entryStructure(design.entries[i]);
            vehicle.component_damage.push_back(random.uniform(0, 2) == 0 ? random.uniform(0, structure + 1) : 0);
        }
    }
    return state;
}

class SpeedTablesChangeNothing : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SpeedTablesChangeNothing, WholeBrokenAndChangedDesigns) {
    auto const rules = sampleStateRules();
    std::uint64_t const seed = GetParam();
    std::vector<GameState> const games = [&] {
        GameState whole = speedGame(*rules, seed);
        GameState broken = withBrokenParts(*rules, whole, seed);
        GameState changed = withChangedDesigns(broken);
        return std::vector<GameState>{whole, broken, changed};
    }();
    std::vector<std::vector<std::int32_t>> expected;
    for (GameState const& game : games) expected.push_back(speedsOf(*rules, game));
    std::int32_t moving = 0;
    for (std::int32_t const speed : expected.front()) moving += speed > 0 ? 1 : 0;
    EXPECT_GT(moving, 20);
    EXPECT_NE(expected[0], expected[1]);

    SpeedTableScope const scope(*rules);
    // Each game twice, the tables made by one game asked by the next, and the
    // first game again after the designs changed under the same ids.
    for (std::size_t const k : {0, 0, 1, 2, 2, 0, 1}) EXPECT_EQ(speedsOf(*rules, games[k]), expected[k]) << k;
    {
        SpeedTableScope const inner(*rules);
        EXPECT_EQ(speedsOf(*rules, games[2]), expected[2]);
    }
    EXPECT_EQ(speedsOf(*rules, games[1]), expected[1]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpeedTablesChangeNothing, ::testing::Values(1U, 2U, 3U, 4U, 5U, 6U));

// Tables open for one data set answer nothing for another: the other's
// speeds are its own, here with every engine twice as strong.
TEST(SpeedTables, OtherRulesWalkTheirOwn) {
    auto const rules = sampleStateRules();
    ruleset::Ruleset doubled = sampleRuleset();
    for (auto& component : doubled.components) {
        for (Ability& entry : component.abilities) {
            if (entry.name == "Standard Ship Movement") entry.value1 = std::to_string(2 * entry.value1Number());
        }
    }
    auto const stronger = makeRules(std::move(doubled));
    GameState const game = speedGame(*rules, 11);
    std::vector<std::int32_t> const own = speedsOf(*stronger, game);
    EXPECT_NE(own, speedsOf(*rules, game));
    SpeedTableScope const scope(*rules);
    static_cast<void>(speedsOf(*rules, game));
    EXPECT_EQ(speedsOf(*stronger, game), own);
    {
        SpeedTableScope const other(*stronger);
        EXPECT_EQ(speedsOf(*stronger, game), own);
        static_cast<void>(speedsOf(*rules, game));
    }
    EXPECT_EQ(speedsOf(*stronger, game), own);
}

}  // namespace
}  // namespace vastrel::game::testing
