// What the planner entries work out once and share equals the plain figures,
// over seeded sample states: the turn's design figures against designStats,
// colonisability with the turn's colony modules against the plain one, the
// places of armed hostiles against asking each place, and the scores an
// entry works out on demand against those of the set-up's state.

#include "../support/sample_states.h"
#include "game/ai/ai_context.h"
#include "game/ai/context_set_up.h"
#include "game/ai/design_stats_cache.h"
#include "game/ai/measures.h"
#include "game/ai/planner_seams.h"
#include "game/ai/withdrawal.h"
#include "game/queries/design_stats.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr std::uint64_t kSeeds[] = {5, 73, 2029};

GameState sampleOf(std::uint64_t seed) {
    SampleSizes sizes;
    sizes.systems = 14;
    sizes.empires = 5;
    sizes.vehicles = 260;
    return buildTurnSample(*sampleStateRules(), sizes, seed);
}

TEST(SharedPlanningFigures, DesignFiguresAreThoseOfDesignStats) {
    Rules const& rules = *sampleStateRules();
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xD35165ULL);
        // Designs that share hulls and entries with others, and entries no
        // data set has, so that equal keys meet and unknown parts count.
        std::vector<Design> designs = state.designs;
        for (std::size_t i = 0; i + 1 < state.designs.size(); i += 3) {
            Design changed = state.designs[i];
            changed.entries = state.designs[i + 1].entries;
            if (random.below(2) == 0) changed.entries.push_back(DesignEntry{9999, -1});
            designs.push_back(changed);
        }
        ai::DesignStatsCache cache(rules);
        std::size_t researchMatters = 0;
        // Twice over, and again after research has moved on: each answer
        // must be the one of its empire's levels at the time of asking.
        for (int round = 0; round < 3; ++round) {
            if (round == 2) {
                for (Empire& empire : state.empires) {
                    for (std::int32_t& level : empire.research.tech_levels) level += random.below(3) == 0 ? 2 : 0;
                    if (random.below(2) == 0) empire.research.tech_levels.push_back(1);
                }
            }
            for (Design const& design : designs) {
                DesignStats const plain = designStats(rules, nullptr, design.hull, design.entries);
                EXPECT_EQ(cache.stats(nullptr, design.hull, design.entries), plain);
                for (Empire const& empire : state.empires) {
                    DesignStats const checked = designStats(rules, &empire, design.hull, design.entries);
                    EXPECT_EQ(cache.stats(&empire, design.hull, design.entries), checked);
                    if (round == 0 && checked != plain) ++researchMatters;
                }
            }
        }
        EXPECT_GT(researchMatters, 10U);

        // The shared answer is the cache's while a turn has one open, and
        // designStats' without.
        Design const& first = designs.front();
        Empire const& owner = state.empires.front();
        DesignStats const expected = designStats(rules, &owner, first.hull, first.entries);
        EXPECT_EQ(ai::sharedDesignStats(rules, &owner, first.hull, first.entries), expected);
        ai::SharedWeaponDamages const open(rules);
        ASSERT_NE(ai::SharedWeaponDamages::designs(rules), nullptr);
        EXPECT_EQ(ai::sharedDesignStats(rules, &owner, first.hull, first.entries), expected);
    }
}

TEST(SharedPlanningFigures, ColonisableWithTheTurnsModulesAsWithout) {
    Rules const& rules = *sampleStateRules();
    ai::PlannerSeams seams;
    std::size_t colonisable = 0;
    std::size_t refused = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xC0104EULL);
        // Few levels, so that some empires lack some colony modules.
        for (Empire& empire : state.empires)
            for (std::int32_t& level : empire.research.tech_levels) level = static_cast<std::int32_t>(random.below(3));
        std::vector<EmpireId> askers{EmpireId{}, EmpireId{static_cast<std::int32_t>(state.empires.size())}};
        for (Empire const& empire : state.empires) askers.push_back(empire.id);
        ai::SharedWeaponDamages const open(rules);
        // Asked again after research moved on, the answer follows it.
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                for (Empire& empire : state.empires)
                    for (std::int32_t& level : empire.research.tech_levels) level += 3;
            for (EmpireId const empire : askers) {
                for (Object const& object : state.galaxy.objects) {
                    bool const plain = rules.canColonize(state, empire, object.id);
                    EXPECT_EQ(seams.canColonize(rules, state, empire, object.id), plain) << object.id.value;
                    (plain ? colonisable : refused) += 1;
                }
            }
        }
    }
    EXPECT_GT(colonisable, 20U);
    EXPECT_GT(refused, 20U);
}

TEST(SharedPlanningFigures, ArmedHostilePlacesAreThoseAskedOneByOne) {
    Rules const& rules = *sampleStateRules();
    std::size_t hostilePlaces = 0;
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        RandomState random = RandomState::fromSeed(seed ^ 0xA5ED1ULL);
        // Each empire has seen some of the vehicles, and ids that name none.
        for (Empire& empire : state.empires) {
            empire.knowledge.seen_vehicles.clear();
            for (Vehicle const& vehicle : state.vehicles)
                if (random.below(2) == 0) empire.knowledge.seen_vehicles.push_back(vehicle.id.value);
            empire.knowledge.seen_vehicles.push_back(state.next_vehicle_id + 5);
        }
        std::vector<Location> places{Location{}};
        for (Vehicle const& vehicle : state.vehicles) places.push_back(vehicle.location);
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony) places.push_back(state.findObject(colony->planet)->location());
        for (Empire const& empire : state.empires) {
            ai::AiContext context;
            context.rules = &rules;
            context.state = state;
            context.empire = empire.id;
            ai::ArmedHostilePlaces const hostiles(context);
            for (Location const& place : places) {
                bool const asked = context.armedHostileAt(place);
                EXPECT_EQ(hostiles.holds(place), asked) << place.system.value;
                hostilePlaces += asked ? 1 : 0;
            }
        }
    }
    EXPECT_GT(hostilePlaces, 20U);
}

TEST(SharedPlanningFigures, ScoresOnDemandAreThoseOfTheSetUpState) {
    Rules const& rules = *sampleStateRules();
    for (std::uint64_t const seed : kSeeds) {
        SCOPED_TRACE(seed);
        GameState state = sampleOf(seed);
        state.empires.back().alive = 0;
        std::vector<EmpireId> living;
        for (Empire const& empire : state.empires)
            if (empire.alive == 1) living.push_back(empire.id);
        std::vector<std::int64_t> const expected = scoresByEmpire(rules, state, living);
        ASSERT_EQ(expected.size(), state.empires.size());
        EmpireId const planner = state.empires.front().id;

        ai::AiContext eager;
        ai::setUpContext(eager, rules, state, planner, false, 2, std::nullopt);
        EXPECT_EQ(eager.scores, expected);

        ai::AiContext onDemand;
        ai::setUpContextSkipping(onDemand, rules, state, planner, false, 2, std::nullopt,
                                 ai::SetUpSkips{.scoresOnDemand = true});
        EXPECT_TRUE(onDemand.scores.empty());
        // What the run's own commands change in its copy does not count.
        onDemand.state.vehicles.clear();
        onDemand.state.colonies.clear();
        EXPECT_EQ(onDemand.empireScores(), expected);
        EXPECT_EQ(onDemand.empireScores(), expected);
        EXPECT_EQ(eager.empireScores(), expected);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
