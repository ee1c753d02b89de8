// A small game played for a few turns with the built-in turn start wired in
// through the turn flow's default seams: the computer players' AI states,
// angers and counters move from turn to turn, in both flows.

#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/planning/planner_seams.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include "../../turn/turn_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// Empire 0 sees a hostile ship at home; empire 1 sees nothing.
class Watchful : public ai::PlannerSeams {
public:
    ai::EmpireSituation analyseEmpire(Rules const&, GameState const&, EmpireId e, ai::RaceAiData const&) override {
        ai::EmpireSituation situation;
        if (e.value == 0) situation.hostilePresences.push_back(ai::Presence{0, 1, 1, 0xFFFFFFFFU});
        return situation;
    }
};

// What the two computer empires go through on the state's turn: a
// battle at Sol with a ship of empire 0's design 4, an operation against
// empire 0 traced to empire 1, and mines reported to empire 0. Sol is
// set as empire 0's claim by hand (it holds no colony to claim it by).
void fightAtSol(GameState& state) {
    BattleRecord battle;
    battle.turn = state.turn;
    battle.location.system = SystemId{0};
    battle.participants = {EmpireId{0}, EmpireId{1}};
    BattleRecord::Piece ship;
    ship.owner = EmpireId{0};
    ship.design = 4;
    battle.pieces.push_back(ship);
    state.battles.push_back(std::move(battle));
    state.empires[0].claimed_systems = {SystemId{0}};
    LogEntry spied;
    spied.turn = state.turn;
    spied.category = 2;
    spied.title = "Sabotage";
    spied.text = "Our lab burned. Evidence points to the Empire 1.";
    state.empires[0].turn_log.edit().push_back(spied);
    LogEntry mines;
    mines.turn = state.turn;
    mines.category = 5;
    mines.title = "Mines at Sol";
    state.empires[0].turn_log.edit().push_back(mines);
}

// The memories of fightAtSol once its turn is over, and of one more
// turn in which nothing was fought.
void expectMemories(GameState const& state, std::int32_t foughtOn, bool calmTurnToo) {
    Relation const& toward = state.empires[0].relations[1];
    EXPECT_EQ(toward.memory_value5, calmTurnToo ? 0 : 1);
    EXPECT_EQ(toward.memory_value6, calmTurnToo ? 1 : 0);
    EXPECT_EQ(toward.first_memory_flag, 1);
    EXPECT_EQ(toward.remembered_turn, 0);
    EXPECT_EQ(toward.second_memory_flag, 1);
    EXPECT_EQ(state.empires[1].relations[0].memory_value5, calmTurnToo ? 0 : 1);
    EXPECT_EQ(state.empires[1].relations[0].second_memory_flag, 0);
    EXPECT_EQ(state.empires[0].ai_memory.mines_met, 1);
    EXPECT_EQ(state.empires[1].ai_memory.mines_met, 0);
    using Fought = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(state.empires[0].ai_memory.designs_met, (std::vector<Fought>{{4, foughtOn}}));
    EXPECT_TRUE(state.empires[1].ai_memory.designs_met.empty());
}

class SampleGame : public ::testing::Test {
protected:
    void meet(GameState& state) {
        for (Empire& empire : state.empires) {
            for (Relation& relation : empire.relations) {
                relation.contact = 1;
                relation.anger = 50;
            }
        }
    }

    Watchful planners;
    ai::ScopedPlannerSeams installed{planners};
};

TEST_F(SampleGame, SimultaneousTurnsMoveStatesAndAngers) {
    GameState state = turnState({kComputer, kComputer});
    meet(state);
    std::int32_t previous = 50;
    for (std::int32_t turn = 0; turn < 3; ++turn) {
        // Nothing here lets them see each other: they stay in touch by hand.
        for (Empire& empire : state.empires) {
            for (Relation& relation : empire.relations) relation.contact = 1;
        }
        EmpireOrders const none[] = {EmpireOrders{EmpireId{0}, static_cast<std::uint32_t>(state.turn), {}}};
        TurnResult const result = processTurn(turnRules(), state, none, TurnOptions{});
        ASSERT_TRUE(result.refusals.empty());
        std::int32_t const anger = state.empires[0].relations[1].anger;
        EXPECT_LT(anger, previous) << "turn " << turn;
        EXPECT_GE(anger, 0);
        previous = anger;
    }
    EXPECT_EQ(state.empires[0].ai_state, static_cast<std::int32_t>(ai::AiState::DefendShortTerm));
    EXPECT_EQ(state.empires[0].turns_in_state, 2);
    EXPECT_EQ(state.empires[1].ai_state, static_cast<std::int32_t>(ai::AiState::Exploration));
    EXPECT_EQ(state.empires[1].turns_in_state, 3);
    EXPECT_EQ(state.empires[0].ai_difficulty, 1);
    EXPECT_EQ(state.empires[0].relations[1].memory_counter, 3);
    EXPECT_EQ(state.empires[0].relations[1].turns_since_war, 999 + 3);
}

TEST_F(SampleGame, PlayerTurnsMoveStatesAndAngers) {
    // The human at the end stops the game after each round.
    GameState state = turnState({kComputer, kComputer, kHuman}, false);
    meet(state);
    ASSERT_TRUE(advanceLiveGame(turnRules(), state, LiveOptions{}, nullptr).refusals.empty());
    for (std::int32_t round = 0; round < 3; ++round) {
        ASSERT_TRUE(endLiveTurn(turnRules(), state, EmpireId{2}, LiveOptions{}, nullptr).refusals.empty());
    }
    ASSERT_EQ(state.turn, 3);
    EXPECT_LT(state.empires[0].relations[1].anger, 50);
    EXPECT_LT(state.empires[1].relations[0].anger, 50);
    EXPECT_EQ(state.empires[0].ai_state, static_cast<std::int32_t>(ai::AiState::DefendShortTerm));
    // Turns 0 to 3 have started for the computer empires.
    EXPECT_EQ(state.empires[0].turns_in_state, 3);
    EXPECT_EQ(state.empires[1].turns_in_state, 4);
    EXPECT_EQ(state.empires[0].last_player_turn.set, 1);
    EXPECT_EQ(state.empires[0].last_player_turn.turn, 3);
    EXPECT_EQ(state.empires[0].ai_difficulty, 1);
}

// A simultaneous turn starts with no battles and the claims worked out
// anew: what fightAtSol stands for happens during the first turn's movement.
class FightDuringMovement : public TurnSeams {
public:
    void runMovement(TurnContext& context) override {
        TurnSeams::runMovement(context);
        if (!fought_) fightAtSol(*context.state);
        fought_ = true;
    }
private:
    bool fought_ = false;
};

TEST_F(SampleGame, SimultaneousTurnsRecordTheirMemories) {
    GameState state = turnState({kComputer, kComputer});
    meet(state);
    FightDuringMovement seams;
    ScopedTurnSeams const installedSeams(seams);
    std::int32_t const foughtOn = state.turn;
    for (std::int32_t turn = 0; turn < 2; ++turn) {
        EmpireOrders const none[] = {EmpireOrders{EmpireId{0}, static_cast<std::uint32_t>(state.turn), {}}};
        ASSERT_TRUE(processTurn(turnRules(), state, none, TurnOptions{}).refusals.empty());
        expectMemories(state, foughtOn, turn == 1);
    }
}

TEST_F(SampleGame, PlayerTurnsRecordTheRoundsMemories) {
    GameState state = turnState({kComputer, kComputer, kHuman}, false);
    meet(state);
    ASSERT_TRUE(advanceLiveGame(turnRules(), state, LiveOptions{}, nullptr).refusals.empty());
    // The computer empires have had their turns of round 0; the round ends
    // with the human's.
    fightAtSol(state);
    std::int32_t const foughtOn = state.turn;
    for (std::int32_t round = 0; round < 2; ++round) {
        ASSERT_TRUE(endLiveTurn(turnRules(), state, EmpireId{2}, LiveOptions{}, nullptr).refusals.empty());
        ASSERT_EQ(state.turn, foughtOn + round + 1);
        expectMemories(state, foughtOn, round == 1);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
