// The built vastrel program under the virtual screen on a small game of two
// empires whose only victory condition is two turns passed: the computer
// plays both, the game reaches its last turn, and after the sign-in the
// Finale stands over the galaxy, its picture held against the stored one;
// closing it leaves the game running.
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

TEST(FinaleProgram, ASmallGameRunToItsVictoryConditionShowsTheFinale) {
    testing::SmallGame made;
    game::VictoryConditions& victory = made.state.options.victory;
    victory.years = true;
    victory.years_turns = made.state.turn + 2;
    test::TempFolder folder;
    {
        auto session = classic::testing::makeSession(made.state, made.human);
        ASSERT_TRUE(session->saveGame(folder.path() / "small.gam", "Small").ok());
    }
    test::writeFile(folder.path() / "play.txt", made.login() +
                                                    "expect window finale\n"
                                                    "screenshot finale\n"
                                                    "click item Close\n"
                                                    "wait 3\n"
                                                    "expect screen game\n");
    testing::RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    testing::Finished const run =
        testing::runProgram(folder, {"--load=small.gam", "--turns=2", "--open=none", "--input-script=play.txt",
                                     "--script-output=pictures"},
                            setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "finale.png", "client/finale_program.png");
}

}  // namespace
}  // namespace vastrel::client
