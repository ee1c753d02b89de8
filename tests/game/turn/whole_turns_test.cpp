// Twenty whole turns of seeded sample games, simultaneous and turn-based,
// on the real phases: after every turn the state still validates against
// the data set and keeps what the engine promises between turns, and the
// same game played twice ends the same.

#include "../support/sample_states.h"
#include "game/codec/state_digest.h"
#include "game/codec/validation.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace vastrel::game::testing {
namespace {

// The ceiling that expectCapped applies to stores, pools and report figures.
constexpr std::int64_t kCap = 2'000'000'000;
// An upper limit: play stops sooner if the game ends.
constexpr int kTurns = 20;
constexpr std::size_t kMostQueued = 12;

// An addition never lifts an amount past the cap, nor cuts one above it.
void expectCapped(std::int64_t now, std::int64_t before, char const* what) {
    // An amount that began at 2.5 billion may stay there or fall, but not rise; one that began at
    // 5 may reach 2 billion at most. Passing 0 for `before` makes this a plain range check from 0
    // to the cap.
    EXPECT_GE(now, 0) << what;
    EXPECT_LE(now, std::max(before, kCap)) << what;
}

// Joins whole points and tenths into one number, so 12 and 3 give 123. The widening comes before
// the multiplication, so a large wrong value can't overflow and slip under a limit.
std::int64_t tenths(std::int32_t whole, std::int32_t tenth) { return std::int64_t{whole} * 10 + tenth; }

// The parameters are whether the game is simultaneous and the seed of its sample state.
class WholeTurns : public ::testing::TestWithParam<std::tuple<bool, std::uint64_t>> {
protected:
    std::shared_ptr<Rules const> rules = sampleStateRules();

    GameState startingGame() const {
        auto const [simultaneous, seed] = GetParam();
        SampleSizes sizes;
        sizes.systems = 20;
        sizes.vehicles = 300;
        sizes.colonyPercent = 50;
        GameState state = buildTurnSample(*rules, sizes, seed);
        // Set after building, so both kinds of game start from the same sample for a given seed.
        state.options.simultaneous = simultaneous;
        return state;
    }

    // Plays the turns, checking the state after each; the digests of the
    // states after each turn.
    std::vector<std::uint64_t> play(GameState& state, bool check) const {
        std::vector<std::uint64_t> digests;
        for (int turn = 0; turn < kTurns && state.game_over == 0; ++turn) {
            // processTurn changes the state in place, so the comparison needs a full copy taken
            // first.
            GameState const before = state;
            TurnResult const result = processTurn(*rules, state, {}, TurnOptions{});
            // Nothing here could answer a battle question, so each turn has to run through without
            // one.
            EXPECT_FALSE(result.battleQuestion.has_value());
            EXPECT_EQ(state.turn, before.turn + 1);
            digests.push_back(stateDigest(state));
            if (check) {
                SCOPED_TRACE(::testing::Message() << "after turn " << before.turn);
                expectSound(before, state);
                // An ASSERT inside expectSound leaves only that function, so the loop has to look
                // for failures itself. Stopping here keeps the first bad turn from being buried
                // under those that follow.
                if (::testing::Test::HasFailure()) break;
            }
        }
        return digests;
    }

    void expectSound(GameState const& before, GameState const& state) const {
        DataSetSizes const sizes = dataSetSizes(*rules);
        // The checks below build on a valid state, so a failed validation ends them at once.
        ASSERT_EQ(validateGameState(state, &sizes), "");
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            Empire const& empire = state.empires[e];
            // Pairs the empires by position, which needs the list to keep its order and not grow
            // during a turn.
            Empire const& was = before.empires[e];
            SCOPED_TRACE(empire.name);
            expectCapped(empire.stored.minerals, was.stored.minerals, "minerals");
            expectCapped(empire.stored.organics, was.stored.organics, "organics");
            expectCapped(empire.stored.radioactives, was.stored.radioactives, "radioactives");
            expectCapped(empire.research.points, was.research.points, "research pool");
            expectCapped(empire.intelligence.points, was.intelligence.points, "intelligence pool");
            // Report figures have no earlier amount to compare with, so they are checked against
            // 0. Outgoings such as maintenance must thus be reported as positive amounts too.
            EconomyReport const& report = empire.economy;
            // What storage cut away is the old store less the cap, not a sum.
            for (Resources const& line : {report.colonies, report.trade, report.tariffs_in, report.remote_mining,
                                          report.other_income, report.tariffs_out, report.maintenance,
                                          report.construction, report.undelivered, report.storage_capacity})
                for (std::int64_t const figure : {line.minerals, line.organics, line.radioactives})
                    expectCapped(figure, 0, "report figure");
            expectCapped(report.research, 0, "reported research");
            expectCapped(report.intelligence, 0, "reported intelligence");
            EXPECT_LE(empire.research.queue.size(), kMostQueued);
            EXPECT_LE(empire.intelligence.queue.size(), kMostQueued);
        }
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            SCOPED_TRACE(::testing::Message() << "colony on " << colony->planet.value);
            Empire const* const owner = state.findEmpire(colony->owner);
            // A colony must have an owner on the list, while vehicles and fleets below may have
            // none.
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(owner->isAlive()) << "a dead empire owns nothing";
            // An emotionless empire's colonies stay at exactly 35; for others the upper limit is
            // 80 on a homeworld and 100 elsewhere.
            if (rules->isEmotionless(state, colony->owner)) {
                EXPECT_EQ(colony->anger, 35);
            } else {
                EXPECT_GE(colony->anger, 0);
                EXPECT_LE(colony->anger, colony->homeworld != 0 ? 80 : 100);
            }
        }
        for (Vehicle const& vehicle : state.vehicles) {
            SCOPED_TRACE(vehicle.name);
            EXPECT_GT(vehicle.count, 0);
            Empire const* const owner = state.findEmpire(vehicle.owner);
            EXPECT_TRUE(owner == nullptr || owner->isAlive()) << "a dead empire owns nothing";
            EXPECT_GE(vehicle.experience_tenths, 0);
            // Tenths must carry into whole points on reaching ten.
            EXPECT_LE(vehicle.experience_tenths, 9);
            EXPECT_GE(tenths(vehicle.experience, vehicle.experience_tenths), 0);
            // The limit is 50 whole points: 49 and 9 give 499, which passes, while 50 and 1 give
            // 501, which does not.
            EXPECT_LE(tenths(vehicle.experience, vehicle.experience_tenths), 500);
        }
        for (Fleet const& fleet : state.fleets) {
            SCOPED_TRACE(fleet.name);
            Empire const* const owner = state.findEmpire(fleet.owner);
            EXPECT_TRUE(owner == nullptr || owner->isAlive()) << "a dead empire owns nothing";
            EXPECT_LE(tenths(fleet.experience, fleet.experience_tenths), 500);
        }
    }
};

TEST_P(WholeTurns, EveryTurnLeavesASoundState) {
    GameState state = startingGame();
    DataSetSizes const sizes = dataSetSizes(*rules);
    // Checked before the first turn, so a fault in the built sample is not blamed on turn
    // processing.
    ASSERT_EQ(validateGameState(state, &sizes), "") << "the sample game itself";
    play(state, true);
}

TEST_P(WholeTurns, TheSameGamePlayedTwiceEndsTheSame) {
    GameState first = startingGame();
    // Copied before any turn is played, so both runs start from the same state.
    GameState second = first;
    std::vector<std::uint64_t> const once = play(first, false);
    std::vector<std::uint64_t> const again = play(second, false);
    // Comparing the digests of every turn also catches runs that part and meet again, or that end
    // after different numbers of turns.
    EXPECT_EQ(once, again);
    EXPECT_EQ(stateDigest(first), stateDigest(second));
}

// Gives names such as "SimultaneousSeed17". GoogleTest accepts only letters, digits and
// underscores here, and each name must be unique.
std::string flowName(::testing::TestParamInfo<std::tuple<bool, std::uint64_t>> const& info) {
    return std::string(std::get<0>(info.param) ? "Simultaneous" : "TurnBased") + "Seed" +
           std::to_string(std::get<1>(info.param));
}

// Two kinds of game times three seeds run each test six times.
INSTANTIATE_TEST_SUITE_P(Seeds, WholeTurns,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(3u, 17u, 2026u)), flowName);

}  // namespace
}  // namespace vastrel::game::testing
