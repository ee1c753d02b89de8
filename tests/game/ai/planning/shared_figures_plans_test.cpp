// The figures a turn shares between its computer players (vehicle strengths,
// design figures, colony modules) are kept with all that they were worked
// out from, so they may stay open over any number of changes to the state.
// Over a turn-based default game, one set kept open from the first turn to
// the last gives every empire the analysis and plans that the plain figures
// give, while the vehicles' damage changes between the asks. The economy and
// politics runs leave their warp links and colonisation targets until a
// planner asks: asked first, they give the same plans.

#include "game/ai/planning/ai_entries.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/turn/process_turn.h"

#include "../../newgame/sample_new_game.h"

#include "core/format.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr int kTurns = 40;
constexpr std::size_t kEmpires = 5;

GameSetup turnBasedComputerGame(std::uint64_t seed) {
    GameSetup setup;
    setup.seed = seed;
    setup.options.systems = 36;
    setup.options.simultaneous = false;
    for (std::size_t i = 0; i < kEmpires; ++i) {
        EmpireSetup empire;
        empire.kind = kEmpireComputer;
        setup.empires.push_back(empire);
    }
    return setup;
}

struct Plans {
    ai::EmpireSituation situation;
    std::vector<cmd::Command> politics;
    std::vector<cmd::Command> orders;
    std::vector<cmd::Command> economy;
    ai::TargetIds targets;
};

Plans plan(Rules const& rules, GameState const& state, EmpireId empire) {
    Plans plans;
    plans.situation = ai::analyseEmpire(rules, state, empire, ai::RaceAiData{});
    plans.politics = ai::builtinPolitics(rules, state, empire, kAllMinisterAreas);
    ai::TurnStartSnapshot const snapshot = ai::takeTurnStartSnapshot(rules, state, empire);
    plans.orders = ai::planOrders(rules, state, empire, std::nullopt, &plans.targets, snapshot, kAllMinisterAreas);
    plans.economy = ai::planEconomy(rules, state, empire, 0, plans.targets, snapshot, kAllMinisterAreas);
    return plans;
}

// The shared figures are open on one thread only: a thread of its own plans
// with none.
Plans planWithoutShared(Rules const& rules, GameState const& state, EmpireId empire) {
    Plans plans;
    std::thread worker([&] {
        EXPECT_EQ(ai::SharedWeaponDamages::current(rules), nullptr);
        plans = plan(rules, state, empire);
    });
    worker.join();
    return plans;
}

TEST(SharedFiguresPlans, KeptOverATurnBasedGameTheyChangeNoPlan) {
    Rules const& rules = sampleInstallation();
    for (std::uint64_t const seed : {20240607ULL, 77ULL}) {
        SCOPED_TRACE(seed);
        GameState state = madeGame(turnBasedComputerGame(seed));
        ASSERT_FALSE(state.empires.empty());
        ai::SharedWeaponDamages const kept(rules);
        std::size_t compared = 0;
        std::size_t ordered = 0;
        for (int turn = 0; turn < kTurns && state.game_over == 0; ++turn) {
            SCOPED_TRACE(core::format("turn {}", state.turn));
            // Each empire's orders are carried out before the next one plans,
            // as in a round, so the kept figures meet a changing state.
            GameState working = state;
            // Damage comes and goes between the asks, as battles and repairs
            // bring it: a kept figure must notice.
            RandomState random = RandomState::fromSeed(seed ^ static_cast<std::uint64_t>(state.turn));
            for (Vehicle& vehicle : working.vehicles) {
                if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= working.designs.size() ||
                    random.below(3) != 0)
                    continue;
                std::size_t const entries = working.designs[static_cast<std::size_t>(vehicle.design)].entries.size();
                vehicle.component_damage.assign(entries, 0);
                for (std::int32_t& damage : vehicle.component_damage)
                    damage = random.below(4) == 0 ? static_cast<std::int32_t>(random.below(40)) : 0;
            }
            for (Empire const& empire : state.empires) {
                if (!empire.isAlive()) continue;
                ASSERT_NE(ai::SharedWeaponDamages::current(rules), nullptr);
                Plans const shared = plan(rules, working, empire.id);
                Plans const plain = planWithoutShared(rules, working, empire.id);
                EXPECT_EQ(shared.situation, plain.situation);
                EXPECT_EQ(shared.politics, plain.politics);
                EXPECT_EQ(shared.orders, plain.orders);
                EXPECT_EQ(shared.targets, plain.targets);
                EXPECT_EQ(shared.economy, plain.economy);
                ++compared;
                ordered += shared.orders.size() + shared.economy.size();
                static_cast<void>(ai::keepAccepted(rules, working, empire.id, shared.orders));
                static_cast<void>(ai::keepAccepted(rules, working, empire.id, shared.economy));
            }
            if (::testing::Test::HasFailure()) break;
            // The turn-based turn opens figures of its own inside the kept
            // ones and closes them again.
            static_cast<void>(processTurn(rules, state, {}, TurnOptions{}));
            EXPECT_NE(ai::SharedWeaponDamages::current(rules), nullptr);
        }
        EXPECT_GT(compared, 100U);
        EXPECT_GT(ordered, 500U);
    }
}

// Counts the economy runs' checks of their colonisation targets.
class CountingChecks : public ai::PlannerSeams {
public:
    std::size_t checks = 0;

    bool canColonize(Rules const& rules, GameState const& state, EmpireId empire, ObjectId planet) override {
        ++checks;
        return PlannerSeams::canColonize(rules, state, empire, planet);
    }
};

// Asks for the warp links and the colonisation targets before the first
// planner of the economy and politics runs plans.
class AskingFirst : public CountingChecks {
public:
    std::size_t asked = 0;

    void planDesigns(ai::AiContext& c) override {
        ask(c);
        PlannerSeams::planDesigns(c);
    }
    void planDiplomacy(ai::AiContext& c) override {
        ask(c);
        PlannerSeams::planDiplomacy(c);
    }

private:
    void ask(ai::AiContext& c) {
        static_cast<void>(c.links());
        static_cast<void>(c.colonyTargets());
        ++asked;
    }
};

// The politics, orders and economy plans with the seams, and the economy
// run's checks of its targets.
Plans planWith(CountingChecks& seams, Rules const& rules, GameState const& state, EmpireId empire,
               std::size_t& checks) {
    ai::ScopedPlannerSeams const installed(seams);
    Plans plans;
    plans.politics = ai::builtinPolitics(rules, state, empire, kAllMinisterAreas);
    ai::TurnStartSnapshot const snapshot = ai::takeTurnStartSnapshot(rules, state, empire);
    plans.orders = ai::planOrders(rules, state, empire, std::nullopt, &plans.targets, snapshot, kAllMinisterAreas);
    std::size_t const before = seams.checks;
    plans.economy = ai::planEconomy(rules, state, empire, 0, plans.targets, snapshot, kAllMinisterAreas);
    checks += seams.checks - before;
    return plans;
}

TEST(SharedFiguresPlans, LinksAndTargetsAskedFirstChangeNoPlan) {
    Rules const& rules = sampleInstallation();
    for (std::uint64_t const seed : {5ULL, 31337ULL}) {
        SCOPED_TRACE(seed);
        GameState state = madeGame(turnBasedComputerGame(seed));
        CountingChecks onDemand;
        AskingFirst asking;
        std::size_t lateChecks = 0;
        std::size_t firstChecks = 0;
        for (int turn = 0; turn < kTurns / 2 && state.game_over == 0; ++turn) {
            SCOPED_TRACE(core::format("turn {}", state.turn));
            for (Empire const& empire : state.empires) {
                if (!empire.isAlive()) continue;
                Plans const late = planWith(onDemand, rules, state, empire.id, lateChecks);
                Plans const first = planWith(asking, rules, state, empire.id, firstChecks);
                EXPECT_EQ(late.politics, first.politics);
                EXPECT_EQ(late.orders, first.orders);
                EXPECT_EQ(late.targets, first.targets);
                EXPECT_EQ(late.economy, first.economy);
            }
            if (::testing::Test::HasFailure()) break;
            static_cast<void>(processTurn(rules, state, {}, TurnOptions{}));
        }
        EXPECT_GT(asking.asked, 100U);
        // Some runs read their targets late, after the planners before ship
        // construction have sent their commands; most never read them.
        EXPECT_GT(lateChecks, 0U);
        EXPECT_LT(lateChecks, firstChecks);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
