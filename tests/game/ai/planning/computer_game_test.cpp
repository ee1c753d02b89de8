// A whole game of computer players on the sample data set: a new game as
// the setup makes it by default, eight computer empires on sixty systems
// with nothing handed to them (no designs, no ships, the default start
// technology), played for a hundred turns through processTurn in both turn
// flows. Every turn the state holds together and survives the codec; no
// planner gives a command the rules refuse; by the end the empires have
// built ships, settled new worlds, explored beyond their homes, met and
// fought; and one seed plays the same game twice, the second time with the
// strength figures that turns keep for the next worked out afresh each turn.

#include "game/ai/planning/ai_context.h"
#include "game/ai/designs/design_stats_cache.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/codec/state_digest.h"
#include "game/turn/process_turn.h"

#include "../../newgame/sample_new_game.h"
#include "../../stellar/sound_state.h"

#include "core/format.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

constexpr int kTurns = 100;
constexpr int kColoniesCounted = 50;
constexpr std::size_t kEmpires = 8;
constexpr std::uint64_t kSeed = 20240607;

GameSetup defaultGame(bool simultaneous) {
    GameSetup setup;
    setup.seed = kSeed;
    setup.options.systems = 60;
    setup.options.simultaneous = simultaneous;
    for (std::size_t i = 0; i < kEmpires; ++i) {
        EmpireSetup empire;
        empire.kind = kEmpireComputer;
        setup.empires.push_back(empire);
    }
    return setup;
}

// The default planners, with the refusals of every planning run kept: the
// last step of each run sees all that the run was refused.
class RefusalWatch : public ai::PlannerSeams {
public:
    std::vector<std::string> refusals;

    void planDiplomacy(ai::AiContext& c) override {
        PlannerSeams::planDiplomacy(c);
        keep(c);
    }
    void planStellarManipulation(ai::AiContext& c) override {
        PlannerSeams::planStellarManipulation(c);
        keep(c);
    }
    void planFacilityConstruction(ai::AiContext& c, bool firstPass) override {
        PlannerSeams::planFacilityConstruction(c, firstPass);
        if (!firstPass) keep(c);
    }

private:
    void keep(ai::AiContext const& c) {
        for (std::string const& line : c.log)
            refusals.push_back(core::format("turn {}, empire {}: {}", c.state.turn, c.empire.value, line));
    }
};

struct Played {
    std::uint64_t digest = 0;
    std::int32_t turn = 0;
    std::vector<std::string> refusals;
    std::size_t coloniesAtTurn50 = 0;
    std::size_t battles = 0;
    std::vector<std::int64_t> shipsBuilt;        // per empire
    std::vector<std::size_t> coloniesFounded;    // per empire
    std::size_t systemsExplored = 0;             // summed over the empires
    std::size_t contacts = 0;                    // pairs that have met
};

std::size_t colonyCount(GameState const& state) {
    std::size_t count = 0;
    for (std::optional<Colony> const& colony : state.colonies) count += colony ? 1 : 0;
    return count;
}

void tally(GameState const& state, Played& played) {
    played.shipsBuilt.assign(state.empires.size(), 0);
    played.coloniesFounded.assign(state.empires.size(), 0);
    for (Design const& design : state.designs) {
        auto const owner = static_cast<std::size_t>(design.owner.value);
        if (owner < played.shipsBuilt.size()) played.shipsBuilt[owner] += design.built;
    }
    for (Empire const& empire : state.empires) {
        auto const id = static_cast<std::size_t>(empire.id.value);
        for (HistoryEntry const& entry : empire.history)
            played.coloniesFounded[id] += entry.text.starts_with("Colonized ") ? 1 : 0;
        for (std::uint8_t const seen : empire.knowledge.systems_explored) played.systemsExplored += seen != 0 ? 1 : 0;
        for (std::size_t other = id + 1; other < empire.relations.size(); ++other)
            played.contacts += empire.relations[other].contact != 0 ? 1 : 0;
    }
}

// With `checked`, every turn's state is validated and sent through the
// codec; the replay that only compares digests goes without, and starts
// every turn without the strength figures an earlier turn (or game) kept.
Played play(bool simultaneous, bool checked) {
    RefusalWatch watch;
    ai::ScopedPlannerSeams installed(watch);
    Rules const& rules = sampleInstallation();
    GameState state = madeGame(defaultGame(simultaneous));
    Played played;
    for (int turn = 0; turn < kTurns && state.game_over == 0; ++turn) {
        std::int32_t const playedTurn = state.turn;
        if (!checked) {
            ai::SharedWeaponDamages::forgetKept();
            ai::DesignStatsCache::forgetKept();
        }
        TurnResult const result = processTurn(rules, state, {}, TurnOptions{});
        for (Refusal const& refusal : result.refusals)
            watch.refusals.push_back(core::format("turn {}, applied for empire {}: {}", state.turn,
                                                  refusal.empire.value, refusal.text));
        // A turn-based game keeps the battles of a few rounds.
        for (BattleRecord const& battle : state.battles) played.battles += battle.turn == playedTurn ? 1 : 0;
        if (state.turn == kColoniesCounted) played.coloniesAtTurn50 = colonyCount(state);
        if (checked) {
            SCOPED_TRACE(core::format("turn {}", state.turn));
            stellartest::expectSoundState(rules, state);
            if (::testing::Test::HasFailure()) break;
        }
    }
    played.digest = stateDigest(state);
    played.turn = state.turn;
    played.refusals = std::move(watch.refusals);
    tally(state, played);
    return played;
}

// Simultaneous turns, and the player turns of a turn-based game.
class ComputerGame : public ::testing::TestWithParam<bool> {};

TEST_P(ComputerGame, EightEmpiresBuildSettleExploreMeetAndFightInAHundredTurns) {
    Played const first = play(GetParam(), true);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.turn, kTurns);
    EXPECT_TRUE(first.refusals.empty()) << first.refusals.size() << " refusals, the first: " << first.refusals.front();
    ASSERT_EQ(first.shipsBuilt.size(), kEmpires);
    std::size_t settlers = 0;
    for (std::size_t empire = 0; empire < kEmpires; ++empire) {
        EXPECT_GT(first.shipsBuilt[empire], 0) << "empire " << empire << " built no ship";
        settlers += first.coloniesFounded[empire] > 0 ? 1 : 0;
    }
    EXPECT_GE(2 * settlers, kEmpires) << "only " << settlers << " empires founded colonies";
    EXPECT_GE(first.coloniesAtTurn50, 2 * kEmpires);
    EXPECT_GT(first.systemsExplored, kEmpires);
    EXPECT_GT(first.contacts, 0U);
    EXPECT_GT(first.battles, 0U);

    Played const again = play(GetParam(), false);
    EXPECT_EQ(again.digest, first.digest);
}

INSTANTIATE_TEST_SUITE_P(Flows, ComputerGame, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) {
                             return info.param ? std::string{"Simultaneous"} : std::string{"TurnBased"};
                         });

}  // namespace
}  // namespace vastrel::game::testing
