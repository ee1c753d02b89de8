// The built vastrel program on a quick game of the sample data set whose
// first thirty turns the computer played, played on by input scripts: the
// Comparisons window opened from the Scores window, the History and the
// Victory Conditions windows opened by name, their pictures held against
// the stored ones, and the History list of a chosen empire read from the
// items it drew.
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/dialog_picture.h"
#include "client/classic/windows/empire/twelve_empires.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

using classic::testing::expectDialog;
using classic::testing::twelveEmpires;

// Plays the script over the thirty turns with the window opened; the
// pictures go to "pictures".
void play(testing::TempFolder const& folder, char const* window, std::string const& steps) {
    std::string const script = std::string("wait 5\nexpect window ") + window + "\n" + steps;
    vastrel::test::writeFile(folder.path() / "play.txt", script);
    testing::Finished const run =
        testing::runProgram(folder, {"--seed=5", "--quick-start", "--turns=30", std::string("--open=") + window,
                                     "--input-script=play.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
}

TEST(EmpireRecordsProgram, TheComparisonsOpenFromTheScores) {
    testing::TempFolder folder;
    play(folder, "scores",
         "click item Comparisons\n"
         "wait 3\n"
         "expect window comparisons\n"
         "screenshot comparisons\n"
         "click item Planets\n"
         "wait 3\n"
         "screenshot planets\n"
         "click item Close\n"
         "wait 3\n");
    expectDialog(folder.path() / "pictures" / "comparisons.png", "client/classic/comparisons.png");
    expectDialog(folder.path() / "pictures" / "planets.png", "client/classic/comparisons_planets.png");
}

TEST(EmpireRecordsProgram, TheHistoryOfOurEmpireAndOfTheOtherEvents) {
    testing::TempFolder folder;
    play(folder, "history",
         "click item \"Our Empire\"\n"
         "wait 3\n"
         // The list of our empire as it drew it: its founding, what its
         // statistics show and its own entries.
         "click item \"history:Learned 1 tech level (now 12)\"\n"
         "click item \"history:Spread to 1 new system (now 2)\"\n"
         "click item \"history:Colonized Brisk I\"\n"
         "wait 3\n"
         "screenshot history\n"
         "click item \"Other Events\"\n"
         "wait 3\n"
         "screenshot other\n"
         "click item Close\n"
         "wait 3\n");
    expectDialog(folder.path() / "pictures" / "history.png", "client/classic/history.png");
    expectDialog(folder.path() / "pictures" / "other.png", "client/classic/history_other.png");
}

TEST(EmpireRecordsProgram, TheVictoryConditions) {
    testing::TempFolder folder;
    play(folder, "victory-conditions",
         "screenshot victory\n"
         "click item Close\n"
         "wait 3\n");
    expectDialog(folder.path() / "pictures" / "victory.png", "client/classic/victory_conditions.png");
}

// Every condition on and one met, on the twelve-empire game, whose last
// turn the run plays: the marks, the best score once the game is over and
// the second page of columns.
TEST(EmpireRecordsProgram, TheVictoryConditionsOfAGameThatEnded) {
    testing::TempFolder folder;
    {
        game::GameState state = twelveEmpires();
        game::VictoryConditions& victory = state.options.victory;
        victory.score = true;
        victory.score_value = 1;
        victory.years = true;
        victory.years_turns = 25;
        victory.percent_of_second = true;
        victory.percent_of_second_value = 150;
        victory.tech_percent = true;
        victory.tech_percent_value = 50;
        victory.peace = true;
        victory.peace_turns = 10;
        victory.delay = true;
        victory.delay_turns = 5;
        state.peaceful_turns = 3;
        state.last_turn = 1;
        state.winner = game::EmpireId{2};
        auto session = classic::testing::makeSession(std::move(state), game::EmpireId{0});
        ASSERT_TRUE(session->saveGame(folder.path() / "twelve.gam", "Twelve").ok());
    }
    std::string const script =
        "wait 10\n"
        // The game has ended: the Finale stands over the window first.
        "expect window finale\n"
        "click item Close\n"
        "wait 3\n"
        "expect window victory-conditions\n"
        "screenshot first\n"
        "click item \"Empires 11-12\"\n"
        "wait 3\n"
        "screenshot second\n"
        "click item Close\n"
        "wait 3\n";
    vastrel::test::writeFile(folder.path() / "play.txt", script);
    testing::RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    testing::Finished const run =
        testing::runProgram(folder, {"--load=twelve.gam", "--open=victory-conditions", "--turns=1",
                                     "--input-script=play.txt", "--script-output=pictures"},
                            setup);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    expectDialog(folder.path() / "pictures" / "first.png", "client/classic/victory_conditions_ended.png");
    expectDialog(folder.path() / "pictures" / "second.png", "client/classic/victory_conditions_second_page.png");
}

}  // namespace
}  // namespace vastrel::client
