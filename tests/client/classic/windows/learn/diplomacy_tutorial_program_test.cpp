// The built vastrel program on the sample data set plays the tutorial
// "Diplomacy and intelligence" through its input script under
// tests/lessons: every step is reached with the game's own clicks and keys
// under the lesson's input lock, and the tutorial ends finished.
#include "client/program_runs.h"
#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::runProgram;

TEST(DiplomacyTutorialProgram, ItsScriptPlaysEveryStepToTheEnd) {
    test::TempFolder folder;
    fs::path const script = fs::path(VASTREL_TEST_DATA).parent_path() / "lessons" / "07-diplomacy-and-intelligence.txt";
    ASSERT_TRUE(fs::exists(script)) << script;
    Finished const run =
        runProgram(folder, {"--input-script=" + core::pathToUtf8(script), "--script-output=pictures"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script 07-diplomacy-and-intelligence: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] Started the tutorial 'diplomacy-and-intelligence'\n"), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("info ] The tutorial 'diplomacy-and-intelligence' ended: finished\n"), std::string::npos)
        << run.log;
    EXPECT_EQ(run.log.find("Kept the place in the tutorial"), std::string::npos) << "nothing left to resume";
}

}  // namespace
}  // namespace vastrel::client
