// A small game played for a few turns with the built-in turn start wired in
// through the turn flow's default seams: the computer players' AI states,
// angers and counters move from turn to turn, in both flows.

#include "game/ai/ai_vocabulary.h"
#include "game/ai/planner_seams.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include "../turn/turn_fixture.h"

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

}  // namespace
}  // namespace vastrel::game::testing
