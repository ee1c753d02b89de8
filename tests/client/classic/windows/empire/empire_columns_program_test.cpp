// The built vastrel program on a saved game of twelve empires that all know
// each other, played by input scripts: the Treaty Grid and the Scores
// window opened by name, paged to their second group of columns, the column
// heads found where the program drew them, and the windows' pictures held
// against the stored ones.
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/dialog_picture.h"
#include "client/classic/windows/empire/twelve_empires.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using classic::testing::expectDialog;
using classic::testing::twelveEmpires;

// The twelve empires as a turn's end leaves them: each with its figures
// recorded, and the first, a human, with the figures it saw of every one.
game::GameState toldEachOther() {
    game::GameState state = twelveEmpires();
    game::Rules const& rules = *classic::testing::sharedSampleRules();
    for (game::Empire const& empire : state.empires) {
        game::EmpireStats const stats = rules.empireStatistics(state, empire.id);
        state.empires[static_cast<std::size_t>(empire.id.value)].statistics.edit().push_back(stats);
        state.empires[0].others_statistics.edit().push_back({empire.id, stats});
    }
    return state;
}

// Saves the game, signs in as its first empire, opens the window and plays
// the rest of the script; the pictures go to "pictures".
void play(testing::TempFolder const& folder, char const* window, std::string const& steps) {
    {
        auto session = classic::testing::makeSession(toldEachOther(), game::EmpireId{0});
        ASSERT_TRUE(session->saveGame(folder.path() / "twelve.gam", "Twelve").ok());
    }
    std::string const script = std::string("wait 10\n") +
                               "expect window " + window + "\n" + steps;
    vastrel::test::writeFile(folder.path() / "play.txt", script);
    testing::RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    testing::Finished const run =
        testing::runProgram(folder, {"--load=twelve.gam", std::string("--open=") + window, "--turns=1",
                                     "--input-script=play.txt", "--script-output=pictures"},
                            setup);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
}

TEST(EmpireColumnsProgram, TheTreatyGridPagesToTheLastTwoColumns) {
    testing::TempFolder folder;
    play(folder, "treaty-grid",
         "click item Jul\n"
         "click item \"Empires 11-12\"\n"
         "wait 3\n"
         "screenshot second\n"
         "click item Kil\n"
         "click item Lim\n"
         "click item Close\n"
         "wait 3\n");
    expectDialog(folder.path() / "pictures" / "second.png", "client/classic/treaty_grid_second.png");
}

TEST(EmpireColumnsProgram, TheScoresPageToTheLastTwoColumns) {
    testing::TempFolder folder;
    play(folder, "scores",
         "screenshot first\n"
         "click item Jul\n"
         "click item \"Empires 11-12\"\n"
         "wait 3\n"
         "click item Kil\n"
         "click item Lim\n"
         "click item Close\n"
         "wait 3\n");
    expectDialog(folder.path() / "pictures" / "first.png", "client/classic/scores_first.png");
}

}  // namespace
}  // namespace vastrel::client
