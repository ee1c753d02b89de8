// The lesson step audit asked for by an input script, in the built vastrel
// program on the virtual screen with the tests' tutorial of five plain
// steps: on the front screens the script's log says that no step is active;
// with a step on screen it logs the lines that "--lesson-audit" prints for
// the same step.
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::runProgram;
using testing::TempFolder;

std::string const kLearnDir = "--learn-dir=" + (fs::path(VASTREL_TEST_DATA) / "learn-steps").string();

// The "lesson-audit " lines of a text, each from where that word begins.
std::vector<std::string> auditLines(std::string const& text) {
    std::vector<std::string> lines;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);) {
        std::size_t const at = line.find("lesson-audit ");
        if (at != std::string::npos) lines.push_back(line.substr(at));
    }
    return lines;
}

TEST(LessonAuditProgram, OnTheFrontScreensNoStepIsActive) {
    TempFolder folder;
    test::writeFile(folder.path() / "audit.txt", "wait 3\naudit\n");
    Finished const run = runProgram(folder, {kLearnDir, "--input-script=audit.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("info ] script: audit: no tutorial step is active\n"), std::string::npos) << run.log;
}

TEST(LessonAuditProgram, TheScriptsAuditLogsTheLinesOfTheAuditRun) {
    TempFolder printed;
    Finished const audited = runProgram(printed, {"--seed=5", kLearnDir, "--tutorial=five-steps:2", "--lesson-audit"});
    EXPECT_EQ(audited.exitCode, 0) << audited.output;
    std::vector<std::string> const expected = auditLines(audited.output);
    ASSERT_GE(expected.size(), 2U) << audited.output;
    EXPECT_TRUE(expected.back().starts_with("lesson-audit five-steps:2 end flags=")) << expected.back();

    TempFolder scripted;
    test::writeFile(scripted.path() / "audit.txt", "wait 10\naudit\n");
    Finished const run =
        runProgram(scripted, {"--seed=5", kLearnDir, "--tutorial=five-steps:2", "--input-script=audit.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(auditLines(run.log), expected) << run.log;
}

}  // namespace
}  // namespace vastrel::client
