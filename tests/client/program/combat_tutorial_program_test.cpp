// The combat tutorial played through by its input script in the built
// vastrel program on the virtual screen, on the sample data set: each step
// is done with the game's own clicks and keys, and the tutorial ends
// finished and is recorded as done.
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::runProgram;
using testing::TempFolder;

fs::path const kScript = fs::path(VASTREL_TEST_DATA).parent_path() / "lessons" / "06-combat.txt";

TEST(CombatTutorialProgram, TheScriptPlaysEveryStepToTheEnd) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--input-script=" + kScript.string(), "--script-output=" +
                                                                                      folder.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script 06-combat: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("The tutorial 'combat' ended: finished"), std::string::npos) << run.log;
    // A finished tutorial keeps no place to resume.
    EXPECT_EQ(run.log.find("Kept the place in the tutorial 'combat'"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace vastrel::client
