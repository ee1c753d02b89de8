// The built vastrel program opening the Empire Setup dialog by name over the
// sample data set: its screenshot shows the Advanced Traits page with the
// points line, held against a stored picture, and an input script that
// names the empire, picks a culture, ticks a trait and creates the empire
// finds it listed on the Game Setup screen's Players page with the notice
// "Scriptia added.".
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::RunSetup;
using vastrel::client::testing::runProgram;

RunSetup sampleSetup() {
    RunSetup setup;
    setup.classicDir = std::string(VASTREL_TEST_DATA) + "/classic";
    return setup;
}

TEST(EmpireSetupProgram, OpenedOnThePageOfTraitsItShowsThePointsLine) {
    test::TempFolder folder;
    Finished const run =
        runProgram(folder, {"--seed=5", "--open=empiresetup:traits", "--screenshot=traits.png"}, sampleSetup());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    gfx::test::expectStoredPng(folder.path() / "traits.png", "client/empire_setup_program_traits.png");
}

TEST(EmpireSetupProgram, AScriptedEmpireIsListedWhenCreated) {
    test::TempFolder folder;
    // The fields by their place in the 1024x768 layout, whose menu stands at
    // (112, 84): the empire's name at menu (406, 16)-(561, 35), the
    // emperor's at (406, 88)-(561, 107). Scripts click in layout units.
    test::writeFile(folder.path() / "pick.txt",
                    "wait 3\n"
                    "click at 595,110\n"
                    "text Scriptia\n"
                    "click at 595,181\n"
                    "text Ada\n"
                    "click item Culture\n"
                    "click item Scholarly\n"
                    "click item \"Advanced Traits\"\n"
                    "click item \"Keen Minds\"\n"
                    "screenshot ticked\n"
                    "click item \"Create Empire\"\n"
                    "wait 3\n"
                    // The notice of the Players page, and the empire's row.
                    "click item \"Scriptia added.\"\n"
                    "click item Scriptia\n");
    Finished const run = runProgram(folder,
                                    {"--seed=5", "--open=empiresetup:general", "--input-script=pick.txt",
                                     "--script-output=pictures"},
                                    sampleSetup());
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script pick: passed (14 steps, "), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vastrel::client
