/*
 * Whole turns are run through processTurn, in simultaneous and turn-based games alike, to check
 * what statistics and victory conditions leave behind. The results are read from two places: the
 * turn reports that the call returns, and the empires' statistics, logs and end-of-game fields in
 * the state it changes. A second call on the same state continues the game from there.
 */
#include "../turn/turn_fixture.h"

#include "game/turn/process_turn.h"

#include <algorithm>
#include <string>

namespace vastrel::game {
namespace {

using testing::kComputer;
using testing::kHuman;

bool told(Empire const& empire, std::string const& title) {
    return std::any_of(empire.turn_log.begin(), empire.turn_log.end(),
                       [&](LogEntry const& entry) { return entry.title == title; });
}

TEST(StatisticsAndVictoryInTheTurnFlow, EveryEndOfTurnRecordsAndTheHumansGetTheirLogs) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous);
        GameState state = testing::turnState({kHuman, kComputer, kHuman}, simultaneous);
        TurnResult const result = processTurn(testing::turnRules(), state, {}, TurnOptions{});
        for (Empire const& empire : state.empires) EXPECT_EQ(empire.statistics.size(), 1U);
        // Reports are made for the humans only and are packed without gaps: the computer is empire
        // 1, so entry 1 belongs to empire 2.
        ASSERT_EQ(result.turnReports.size(), 2U);
        EXPECT_EQ(result.turnReports[0].empire, EmpireId{0});
        EXPECT_EQ(result.turnReports[1].empire, EmpireId{2});
        EXPECT_EQ(result.turnReports[0].turn, 0);
        ASSERT_EQ(result.turnReports[0].score_lines.size(), 1U);  // only its own: no treaties yet
        // Just the first 13 characters are compared, two right-aligned numbers. The second differs
        // by one between the two modes, and the rest of the line is left open.
        EXPECT_EQ(result.turnReports[0].score_lines[0].substr(0, 13), simultaneous ? "    1   24001" : "    1   24000");
        EXPECT_EQ(state.empires[0].others_statistics.size(), 1U);
        EXPECT_TRUE(state.empires[1].others_statistics.empty());
    }
}

TEST(StatisticsAndVictoryInTheTurnFlow, AMetConditionMakesTheNextTurnTheLast) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous);
        GameState state = testing::turnState({kHuman, kComputer}, simultaneous);
        state.options.victory.years = true;
        // A limit of one turn is met by the first processTurn, which names the winner and marks
        // the next turn as the last.
        state.options.victory.years_turns = 1;
        (void)processTurn(testing::turnRules(), state, {}, TurnOptions{});
        EXPECT_EQ(state.last_turn, 1);
        EXPECT_EQ(state.winner, EmpireId{0});
        EXPECT_TRUE(told(state.empires[0], "Game Over"));
        EXPECT_TRUE(told(state.empires[1], "Game Over"));

        // The last turn records nothing more and announces nothing again; a
        // turn-based game ends with its round.
        TurnResult const last = processTurn(testing::turnRules(), state, {}, TurnOptions{});
        EXPECT_TRUE(last.turnReports.empty());
        // Still the single entry from the first call.
        EXPECT_EQ(state.empires[0].statistics.size(), 1U);
        EXPECT_EQ(state.game_over, simultaneous ? 0 : 1);
    }
}

}  // namespace
}  // namespace vastrel::game
