// The built vastrel program opening the Game Setup screen on a page by name
// over the sample data set: its screenshot shows the Victory Conditions
// page, held against a stored picture.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client {
namespace {

using vastrel::client::testing::Finished;
using vastrel::client::testing::RunSetup;
using vastrel::client::testing::runProgram;

TEST(GameSetupProgram, OpenedOnAPageByNameItShowsThatPage) {
    test::TempFolder folder;
    RunSetup setup;
    setup.classicDir = std::string(VASTREL_TEST_DATA) + "/classic";
    Finished const run = runProgram(folder, {"--seed=5", "--open=setup:victory", "--screenshot=victory.png"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    gfx::test::expectStoredPng(folder.path() / "victory.png", "client/setup_program_victory.png");
}

}  // namespace
}  // namespace vastrel::client
