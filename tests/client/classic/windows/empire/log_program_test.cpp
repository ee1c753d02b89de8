// The built vastrel program on a quick game of the sample data set whose
// first ten turns the computer played, played on by an input script as a
// person plays it: the Log opened on its research messages, Goto on a new
// tech level opening Research over it, then All and Goto on a finished
// building closing it and showing that colony's sector, and after the turn
// the script ends the Log opening by itself. The Log's picture is held
// against the stored one.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

TEST(LogProgram, GotoOpensTheNamedWindowOrShowsThePlaceAndTheLogReturnsAfterTheTurn) {
    testing::TempFolder folder;
    std::string const script =
        "wait 5\n"
        "expect window log\n"
        "click item \"log:New Tech Level\"\n"
        "wait 2\n"
        "click item Goto\n"
        "wait 3\n"
        "expect window research\n"
        "expect window log\n"
        "key Escape\n"
        "wait 3\n"
        "expect { not = { window = \"research\" } }\n"
        "click tag log:all\n"
        "wait 2\n"
        "click item \"log:Hydroponic Garden I completed\"\n"
        "wait 2\n"
        "screenshot log\n"
        "click item Goto\n"
        "wait 3\n"
        "expect { not = { window = \"log\" } }\n"
        // The colony's sector is selected in the system now shown.
        "click sector selected+colony\n"
        "wait 2\n"
        "click tag button:end-turn\n"
        "click item Yes\n"
        "wait-turn 11 within 3000\n"
        // The computer players' new colony asks for its type first.
        "click item OK\n"
        "wait-until { window = \"log\" } within 1200\n";
    vastrel::test::writeFile(folder.path() / "play.txt", script);
    testing::Finished const run =
        testing::runProgram(folder, {"--seed=5", "--quick-start", "--turns=10", "--open=log:research",
                                     "--input-script=play.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "log.png", "client/classic/log.png");
}

}  // namespace
}  // namespace vastrel::client
