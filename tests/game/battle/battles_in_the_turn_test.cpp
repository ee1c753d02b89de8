// Battles met in whole turns on the real phases: two computer empires whose
// ships meet in a simultaneous turn, and a player's tactical answer fought
// through the turn that asked for it.

#include "window_play.h"

#include "game/ai/planner_seams.h"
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

inline Location const kWaiting{SystemId{0}, Sector{4, 3}};

// The proving ground has no supply point, so the computer players' Resupply
// step would call every ship home and its orders would be lost; supply is
// not what these tests are about, so that step stays out of their turns.
class NoResupply : public ai::PlannerSeams {
public:
    void planResupplyOrRepair(ai::AiContext& context, bool repair) override {
        if (repair) PlannerSeams::planResupplyOrRepair(context, repair);
    }
};

// A frigate fast enough to reach the next sector in a turn.
std::int32_t raiderDesign(GameState& state, Rules const& rules, EmpireId owner) {
    return testing::addProvingDesign(state, rules, owner, "Frigate",
                                     {{"Command Deck", 1}, {"Crew Berths", 2}, {"Life Support Pod", 1},
                                      {"Ion Drive II", 6}, {"Ceramite Plating II", 2}, {"Pulse Lance I", 2}});
}

// Empire 0's raiders at the proving field, ordered to where empire 1's
// cruisers wait in the next sector east; both empires with stores enough
// to keep their ships.
GameState meetingState(Rules const& rules) {
    GameState state = testing::provingGroundState(rules, {{2, 2}, 0, 0});
    state.options.simultaneous = true;
    std::int32_t const raider = raiderDesign(state, rules, EmpireId{0});
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == EmpireId{1}) {
            vehicle.location = kWaiting;
            continue;
        }
        vehicle.design = raider;
        Order moveTo;
        moveTo.kind = 0;  // Move To
        moveTo.location = kWaiting;
        vehicle.orders = {moveTo};
    }
    for (Empire& empire : state.empires) empire.stored = Resources{100000, 100000, 100000};
    return state;
}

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

// A turn-based game: the human empire 0's ships wait where the raiders of
// the computer empire 1 are ordered to go. The computer's player turn
// meets them there and asks the human for a tactical battle.
TEST(BattlesInTheTurn, AnAnswerFoughtThroughTheTurnEqualsTheWindowsBattle) {
    NoResupply planners;
    ai::ScopedPlannerSeams const installed(planners);
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState state = meetingState(*rules);
    state.options.simultaneous = false;
    state.empires[0].kind = kEmpireHuman;
    // The raiders are the computer's; the human waits with raiders of its
    // own, which can move in battle as its orders say.
    for (Design& design : state.designs.edit()) design.owner = design.owner == EmpireId{0} ? EmpireId{1} : EmpireId{0};
    std::int32_t const raider = raiderDesign(state, *rules, EmpireId{0});
    for (Vehicle& vehicle : state.vehicles) {
        bool const waits = vehicle.owner == EmpireId{1};
        vehicle.owner = waits ? EmpireId{0} : EmpireId{1};
        if (waits) vehicle.design = raider;
    }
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
