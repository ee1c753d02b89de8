// The built vastrel program under the virtual screen, played by an input
// script: a quick game opens the Help window on its Treaties topic from the
// command line, a right click opens a treaty's report over it, a click closes it and the
// Hotkeys topic lists the tactical combat keys. The report's picture is
// held against the stored one.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

using testing::Finished;
using testing::runProgram;

TEST(HelpProgram, TreatiesOpenedFromTheCommandLineAndATreatysReport) {
    test::TempFolder folder;
    test::writeFile(folder.path() / "play.txt",
                    "options --quick-start --open=help:treaties\n"
                    "expect screen game\n"
                    "expect window help\n"
                    "right-click item War\n"
                    "wait 3\n"
                    "screenshot treaty\n"
                    "click item Treaties\n"
                    "wait 2\n"
                    "click item Hotkeys\n"
                    "wait 2\n"
                    "click item \"Tactical Combat\"\n"
                    "wait 2\n"
                    "expect window help\n");
    Finished const run = runProgram(folder, {"--input-script=play.txt", "--script-output=pictures"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "treaty.png", "client/help_program_treaty.png");
}

}  // namespace
}  // namespace vastrel::client
