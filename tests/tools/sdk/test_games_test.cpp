// The pieces of vastrel-sdk test's games that need no game to be played:
// counting a mod's rules failures, the report of them out of the recent log,
// the line of a player's game and the outcome of a scenario.

#include "tools/sdk/test_games.h"

#include "core/log.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

// These tests call the reporting functions directly, on hand-made records, log lines, match
// results and game states, and compare what they return, count or print. The helpers record and
// played fill in just the fields that the tests vary; in a record, value1 is the turn and value2
// its number of failures. Printed text is caught between CaptureStdout and capturedOutput, which
// must be called in pairs.
game::RulesModTurn record(std::string mod, std::int32_t turn, std::int32_t failures) {
    game::RulesModTurn made;
    made.name = std::move(mod);
    made.value1 = turn;
    made.value2 = failures;
    return made;
}

// Flushes what stdio still buffers into the capture and then ends it. Googletest allows one
// capture of standard output at a time, so the next CaptureStdout needs this call first.
std::string capturedOutput() {
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(RulesFailures, EachTurnCountsOnceHoweverOftenItIsSeen) {
    struct Case {
        char const* what;
        std::vector<std::vector<game::RulesModTurn>> seen;  // the records after each turn
        std::int64_t total;
    };
    // A turn counts with the highest number seen for it: a record growing from 1 to 2 gives 2, not
    // 3, while turns 1 and 2 with 1 and 3 failures give 4. Resetting the record for turn 3 takes
    // nothing away from the 2 of turn 2. The mod "mm" shows that names must be equal, not merely
    // begin alike.
    std::vector<Case> const cases = {
        {"two failures in turn 3, seen after turns 3, 4 and 5",
         {{record("m", 3, 2)}, {record("m", 3, 2)}, {record("m", 3, 2)}}, 2},
        {"a record that grows within its turn", {{record("m", 1, 1)}, {record("m", 1, 2)}}, 2},
        {"two turns add up", {{record("m", 1, 1)}, {record("m", 2, 3)}, {record("m", 2, 3)}}, 4},
        {"a record reset for a new turn", {{record("m", 2, 2)}, {record("m", 3, 0)}}, 2},
        {"other mods' records and empty ones", {{record("other", 1, 5), record("m", 1, 0), record("mm", 1, 1)}}, 0},
        {"nothing seen", {}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // One counter sees all the states of a case, since it has to remember what it has counted
        // already.
        RulesFailures failures("m");
        for (std::vector<game::RulesModTurn> const& records : c.seen) {
            game::GameState state;
            state.mod_data_fields = records;
            // The call returns true whether or not the state holds failures; the count is read
            // from total().
            EXPECT_TRUE(failures(state));
        }
        EXPECT_EQ(failures.total(), c.total);
    }
}

TEST(RulesFailures, TheReportShowsTheModsLinesOfTheRecentLogOnly) {
    // Older than the last 40 lines: never shown.
    core::logLine(core::LogLevel::Warn, "Rules mod m: turn_start failed: long ago");
    // With the 7 lines logged below, these 40 push the first message out: the last 40 lines are
    // then fillers 7 to 39 and those 7.
    for (int i = 0; i < 40; ++i) core::logLine(core::LogLevel::Info, "filler " + std::to_string(i));
    core::logLine(core::LogLevel::Warn, "Rules mod m: turn_end failed: ValueError: no");
    core::logLine(core::LogLevel::Warn, "Traceback (most recent call last):");
    core::logLine(core::LogLevel::Warn, "  File \"m.py\", line 3, in at_end");
    // The unindented line closes the traceback. It is not shown again, as the mod's own line
    // already ends with it.
    core::logLine(core::LogLevel::Warn, "ValueError: no");
    // Indented like a frame, but the traceback before it is closed, so it must not be taken for a
    // part of it.
    core::logLine(core::LogLevel::Warn, "  File \"after.py\", line 1, in elsewhere");
    core::logLine(core::LogLevel::Warn, "Rules mod other: turn_end failed: not this mod's");
    core::logLine(core::LogLevel::Warn, "Rules mod m: \x1b[2Jcleared");

    testing::internal::CaptureStdout();
    // The object has been given no state: the report rests on the log and the mod's name, not on
    // the count.
    RulesFailures("m").report();
    std::string const shown = capturedOutput();

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < shown.size()) {
        std::size_t const end = shown.find('\n', start);
        std::string const line = shown.substr(start, end - start);
        // The log's time stamp and level stand before the message.
        ASSERT_TRUE(line.starts_with("        [")) << line;
        lines.push_back(line.substr(line.find("] ") + 2));
        start = end + 1;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Rules mod m: turn_end failed: ValueError: no",
                                               "Traceback (most recent call last):",
                                               "  File \"m.py\", line 3, in at_end",
                                               "Rules mod m: \\x1B[2Jcleared"}));
}

// The times are in nanoseconds: elapsed appears as 2.5 s, and playerTime as 30.0 ms over one turn
// or 10.0 ms a turn over three.
sdk::MatchResult played(std::uint32_t turns, std::int64_t requests, std::int64_t failures,
                        std::vector<std::string> errors = {}) {
    sdk::MatchResult result;
    result.turnsPlayed = turns;
    result.elapsed = 2'500'000'000;
    sdk::SeatResult seat;
    seat.requests = requests;
    seat.failures = failures;
    seat.playerTime = 30'000'000;
    seat.errors = std::move(errors);
    // The seat is copied here, so it has to be filled in before. The first seat is the tested
    // player's; the second, its opponent's, keeps its defaults.
    result.seats = {seat, sdk::SeatResult{}};
    return result;
}

TEST(TestGames, ThePlayerGameLine) {
    struct Case {
        char const* what;
        sdk::MatchResult result;
        std::string line;
        int passed;
    };
    // No failures are not enough to pass: a player with 0 requests fails, since nothing of it was
    // tried. With 0 turns the time per turn is given as 0.0 instead of being divided by zero.
    std::vector<Case> const cases = {
        {"asked and never failing", played(3, 12, 0),
         "  ok    m:P against builtin: 3 turns, 12 requests, no failures, 10.0 ms a turn (2.5 s)\n", 1},
        {"one turn divides by one", played(1, 4, 0),
         "  ok    m:P against builtin: 1 turns, 4 requests, no failures, 30.0 ms a turn (2.5 s)\n", 1},
        {"no turn played", played(0, 1, 0),
         "  ok    m:P against builtin: 0 turns, 1 requests, no failures, 0.0 ms a turn (2.5 s)\n", 1},
        {"never asked", played(3, 0, 0),
         "  FAIL  m:P against builtin: 0 failed requests of 0 in 3 turns (the player was never asked)\n", 0},
        {"failures with their texts", played(2, 8, 2, {"turn 0: RuntimeError: \x1b[2Jno", "turn 1: ValueError"}),
         "  FAIL  m:P against builtin: 2 failed requests of 8 in 2 turns\n"
         "        turn 0: RuntimeError: \\x1B[2Jno\n"
         "        turn 1: ValueError\n",
         0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Tally tally;
        testing::internal::CaptureStdout();
        reportPlayerGame("m:P against builtin", c.result, tally);
        EXPECT_EQ(capturedOutput(), c.line);
        EXPECT_EQ(tally.passed, c.passed);
        // Each case starts with a fresh tally and must add exactly one result, passed or failed.
        EXPECT_EQ(tally.failed, 1 - c.passed);
        EXPECT_EQ(tally.skipped, 0);
    }
}

TEST(TestGames, TheOutcomeOfAScenario) {
    struct Case {
        char const* what;
        bool over;
        bool simultaneous;
        bool lastTurn;
        std::string end;
        std::int32_t winner;
        std::string outcome;
    };
    // A victory noted in last_turn ends the game only when it is simultaneous; the same state in a
    // turn-based game goes on. An end without a text becomes "game over". Winner 7 lies beyond the
    // two empires, so it is left out of the text instead of being looked up.
    std::vector<Case> const cases = {
        {"going on", false, true, false, "", -1, "it goes on"},
        {"over with a text and a winner", true, true, false, "The race is won.", 1,
         "it ended: The race is won. (Bryl won)"},
        {"over without a text", true, false, false, "", -1, "it ended: game over"},
        {"a victory met in a simultaneous game", false, true, true, "", 0, "it ended: game over (Ardent won)"},
        {"a victory met in a turn-based game goes on", false, false, true, "", 0, "it goes on"},
        {"a winner beyond the empires is not named", true, true, false, "Done.", 7, "it ended: Done."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameState state;
        // The order gives the numbers used by the cases: winner 0 is Ardent and winner 1 is Bryl.
        for (char const* name : {"Ardent", "Bryl"}) {
            game::Empire empire;
            empire.name = name;
            state.empires.push_back(empire);
        }
        state.game_over = c.over ? 1 : 0;
        state.options.simultaneous = c.simultaneous;
        state.last_turn = c.lastTurn ? 1 : 0;
        state.end_reason = c.end;
        state.winner = c.winner < 0 ? game::EmpireId::none() : game::EmpireId(c.winner);
        EXPECT_EQ(scenarioOutcome(state), c.outcome);
    }
}

TEST(TestGames, IndentedTexts) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // An empty text prints nothing at all, and a final newline adds no further line, but an empty
    // line in the middle is kept and indented. Control characters are shown as text, the carriage
    // return at the end of a line too.
    std::vector<Case> const cases = {
        {"", ""},
        {"one", "        one\n"},
        {"one\n", "        one\n"},
        {"one\n\ntwo", "        one\n        \n        two\n"},
        {"\x1b[31mred\r", "        \\x1B[31mred\\x0D\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStdout();
        printIndented(c.text);
        EXPECT_EQ(capturedOutput(), c.shown);
    }
}

}  // namespace
}  // namespace vastrel::sdktool
