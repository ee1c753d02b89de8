// The built vastrel program on the sample data set plays the tutorial
// "Diplomacy and intelligence" through its input script under
// tests/lessons: every step is reached with the game's own clicks and keys
// under the lesson's input lock, and the tutorial ends finished. Left in
// the Intelligence window after the gift was sent, it resumes from the
// Learn screen where that window's work began and goes on from there.
#include "client/program_runs.h"
#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::runProgram;

fs::path lessonScript() {
    return fs::path(VASTREL_TEST_DATA).parent_path() / "lessons" / "07-diplomacy-and-intelligence.txt";
}

// The lesson's script up to and including the line `last`; empty when the
// script has no such line.
std::string scriptUpTo(std::string const& last) {
    std::ifstream in(lessonScript());
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
        kept << line << '\n';
        if (line == last) return kept.str();
    }
    return {};
}

TEST(DiplomacyTutorialProgram, ItsScriptPlaysEveryStepToTheEnd) {
    test::TempFolder folder;
    fs::path const script = lessonScript();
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

TEST(DiplomacyTutorialProgram, LeftInTheIntelligenceWindowItResumesWhereThatWindowsWorkBegan) {
    test::TempFolder folder;
    std::string const first = scriptUpTo("wait-step 9");
    ASSERT_FALSE(first.empty()) << "the script reaches the ninth step";
    test::writeFile(folder.path() / "first.txt", first);
    Finished const left = runProgram(folder, {"--input-script=first.txt"});
    ASSERT_EQ(left.exitCode, 0) << left.output << left.log;
    EXPECT_NE(left.log.find("info ] Kept the place in the tutorial 'diplomacy-and-intelligence' at step 9\n"),
              std::string::npos)
        << left.log;

    // Step 8 opens the Intelligence window from the Empires window; a loaded
    // game has neither open, so the lesson goes back to it.
    test::writeFile(folder.path() / "again.txt",
                    "wait 3\n"
                    "click item Tutorial\n"
                    "wait 3\n"
                    "click item \"Diplomacy and intelligence\"\n"
                    "wait 3\n"
                    "click item \"Resume (step 8)\"\n"
                    "wait-step 8 within 3000\n"
                    "expect screen game\n"
                    "wait 3\n"
                    "click tag command:empires\n"
                    "wait 3\n"
                    "click tag empires:intelligence\n"
                    "wait-step 9\n"
                    "click tag intelligence:projects:defense\n"
                    "wait-step 10\n");
    Finished const resumed = runProgram(folder, {"--input-script=again.txt"});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output << resumed.log;
    EXPECT_NE(resumed.output.find("input-script again: passed"), std::string::npos) << resumed.output;
    EXPECT_NE(resumed.log.find("info ] Resumed the tutorial 'diplomacy-and-intelligence' at step 8\n"),
              std::string::npos)
        << resumed.log;
}

}  // namespace
}  // namespace vastrel::client
