// The built vastrel program opening the Game Setup screen on a page by name
// over the sample data set: its screenshot shows the Victory Conditions
// page, held against a stored picture.
#include "gfx/stored_picture.h"
#include "program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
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
    // Kept in the working folder, to look at when it differs.
    fs::path const kept = fs::current_path() / "setup_program_victory.png";
    std::error_code copied;
    fs::copy_file(folder.path() / "victory.png", kept, fs::copy_options::overwrite_existing, copied);
    ASSERT_FALSE(copied) << copied.message();
    std::optional<gfx::test::PngPicture> const drawn = gfx::test::readPng(kept.string());
    ASSERT_TRUE(drawn);
    std::optional<gfx::test::PngPicture> const stored =
        gfx::test::readPng(std::string(VASTREL_TEST_DATA) + "/client/setup_program_victory.png");
    ASSERT_TRUE(stored) << "no stored picture; the run drew " << kept;
    gfx::test::expectSimilarPictures(*drawn, *stored, "victory.png against setup_program_victory.png");
}

}  // namespace
}  // namespace vastrel::client
