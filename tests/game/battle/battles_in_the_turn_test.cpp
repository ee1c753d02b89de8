// Battles met in whole turns on the real phases: two computer empires whose
// ships meet in a simultaneous turn, and a player's tactical answer fought
// through the turn that asked for it.

#include "meeting_state.h"
#include "window_play.h"

#include "game/ai/planning/planner_seams.h"
#include "game/battle/tactical_battle.h"
#include "game/codec/validation.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vastrel::game::battletest {
namespace {

TEST(BattlesInTheTurn, TwoComputerEmpiresMeetingFightAndTheTurnEnds) {
    NoResupply planners;
    ai::ScopedPlannerSeams const installed(planners);
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState state = meetingState(*rules);
    ASSERT_TRUE(state.battles.empty());
    std::int32_t const turn = state.turn;

    std::vector<BattleAnswer> const none;
    TurnOptions options;
    options.battleAnswers = &none;  // even offered, computers need no answer
    TurnResult const result = processTurn(*rules, state, {}, options);

    EXPECT_FALSE(result.battleQuestion.has_value());
    EXPECT_EQ(state.turn, turn + 1);
    ASSERT_EQ(state.battles.size(), 1u);
    BattleRecord const& fought = state.battles[0];
    EXPECT_EQ(fought.location, kWaiting);
    EXPECT_EQ(fought.turn, turn);
    EXPECT_EQ(fought.participants, (std::vector<EmpireId>{EmpireId{0}, EmpireId{1}}));
    // The raiders went in: the battle was met on the way, not at the start.
    for (BattleRecord::Piece const& piece : fought.pieces) {
        if (piece.owner != EmpireId{0} || piece.vehicle.isNone() || piece.survivor.isNone()) continue;
        Vehicle const* const raider = state.findVehicle(piece.vehicle);
        ASSERT_NE(raider, nullptr);
        EXPECT_EQ(raider->location, kWaiting);
    }
    for (Empire const& empire : state.empires) {
        bool const told = std::any_of(empire.turn_log.begin(), empire.turn_log.end(), [](LogEntry const& entry) {
            return entry.title.starts_with("Battle at Proving Ground");
        });
        EXPECT_TRUE(told) << empire.name;
    }
    DataSetSizes const sizes = dataSetSizes(*rules);
    EXPECT_EQ(validateGameState(state, &sizes), "");
}

// The computer's player turn meets the human's ships and asks the human for
// a tactical battle.
TEST(BattlesInTheTurn, AnAnswerFoughtThroughTheTurnEqualsTheWindowsBattle) {
    NoResupply planners;
    ai::ScopedPlannerSeams const installed(planners);
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState state = humanWaitingState(*rules);
    TurnResult const started = advanceLiveGame(*rules, state, {}, nullptr);
    ASSERT_FALSE(started.battleQuestion.has_value());
    ASSERT_EQ(state.player_turn.empire, EmpireId{0});

    // The human ends its turn; the computer's turn stops on the question.
    std::vector<BattleAnswer> answers;
    GameState const waiting = state;
    TurnResult const asked = endLiveTurn(*rules, state, EmpireId{0}, {}, &answers);
    ASSERT_TRUE(asked.battleQuestion.has_value());
    BattleQuestion const& question = *asked.battleQuestion;
    EXPECT_EQ(question.kind, kBattleQuestionTactical);
    EXPECT_EQ(question.location, kWaiting);
    EXPECT_EQ(question.humanSides, (std::vector<EmpireId>{EmpireId{0}}));
    ASSERT_NE(question.stateBefore, nullptr);
    EXPECT_TRUE(state.battles.empty());
    EXPECT_EQ(state.vehicles, waiting.vehicles);

    // The person fights it at the window from the question's state.
    combat::TacticalBattle window(*rules, GameState(*question.stateBefore), setupOfQuestion(question));
    ASSERT_TRUE(window.live());
    // The first phase the human's ships hold their fire, which the
    // computer would never do; then they close in and fire.
    ASSERT_EQ(window.giveOrder(windowOrder(combat::TacticalOrder::EndPhase, EmpireId{0})), "");
    playSomeRounds(window, EmpireId{0}, EmpireId{1}, 3);
    std::vector<combat::TacticalOrder> const& journal = window.journal();
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](combat::TacticalOrder const& order) {
        return order.kind == combat::TacticalOrder::Move;
    }));
    window.finish();
    ASSERT_EQ(window.state().battles.size(), 1u);

    // The turn run again with the answer fights the same battle and goes on.
    BattleAnswer answer;
    answer.tactical = {EmpireId{0}};
    answer.orders = window.journal();
    answers = {answer};
    TurnResult const done = endLiveTurn(*rules, state, EmpireId{0}, {}, &answers);
    EXPECT_FALSE(done.battleQuestion.has_value());
    ASSERT_EQ(state.battles.size(), 1u);
    EXPECT_TRUE(state.battles[0] == window.state().battles[0]);
    EXPECT_EQ(state.player_turn.empire, EmpireId{0});  // the next round's first turn

    // The orders made that battle: left to the computer it goes otherwise.
    GameState unordered = waiting;
    BattleAnswer byComputer;
    byComputer.tactical = {EmpireId{0}};
    std::vector<BattleAnswer> const resolved = {byComputer};
    (void)endLiveTurn(*rules, unordered, EmpireId{0}, {}, &resolved);
    ASSERT_EQ(unordered.battles.size(), 1u);
    EXPECT_FALSE(unordered.battles[0] == window.state().battles[0]);
}

}  // namespace
}  // namespace vastrel::game::battletest
