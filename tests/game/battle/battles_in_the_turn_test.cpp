// Battles met in whole turns on the real phases: two computer empires whose
// ships meet in a simultaneous turn, and a player's tactical answer fought
// through the turn that asked for it.

#include "game/battle/tactical_battle.h"
#include "game/codec/validation.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vastrel::game::battletest {
namespace {

inline Location const kWaiting{SystemId{0}, Sector{4, 3}};

// Empire 0's raiders at the proving field, ordered to where empire 1's
// cruisers wait in the next sector east; both empires with stores enough
// to keep their ships.
GameState meetingState(Rules const& rules) {
    GameState state = testing::provingGroundState(rules, {{2, 2}, 0, 0});
    state.options.simultaneous = true;
    std::int32_t const raider = testing::addProvingDesign(
        state, rules, EmpireId{0}, "Frigate",
        {{"Command Deck", 1}, {"Crew Berths", 2}, {"Life Support Pod", 1}, {"Ion Drive II", 6},
         {"Ceramite Plating II", 2}, {"Pulse Lance I", 2}});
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

}  // namespace
}  // namespace vastrel::game::battletest
