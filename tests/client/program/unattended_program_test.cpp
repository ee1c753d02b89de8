// Runs of the built vastrel program that nobody watches (a screenshot or an
// input script, without the no-dialog switch): a start that fails logs why
// and ends at once with 1, never waiting on a box that nobody would close.
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using vastrel::client::testing::Finished;
using vastrel::client::testing::RunSetup;
using vastrel::client::testing::runProgram;
using test::TempFolder;

// Long enough for a loaded machine, far shorter than a box would wait.
RunSetup unattended() {
    RunSetup setup;
    setup.deadlineMilliseconds = 30'000;
    return setup;
}

struct FailedStart {
    char const* name;
    std::vector<std::string> arguments;
    char const* logged;
};

TEST(UnattendedProgram, AStartThatFailsLogsWhyAndEndsWithoutABox) {
    std::vector<FailedStart> const cases = {
        {"a truncated save, screenshot", {"--load=bad.gam", "--screenshot=shot.png"}, "error] "},
        {"a truncated save, script", {"--load=bad.gam", "--input-script=wait.txt"}, "error] "},
        {"nothing to select, screenshot",
         {"--seed=5", "--quick-start", "--select=fleet", "--screenshot=shot.png"},
         "error] Nothing to select for --select=fleet\n"},
        {"nothing to select, script",
         {"--seed=5", "--quick-start", "--select=fleet", "--input-script=wait.txt"},
         "error] Nothing to select for --select=fleet\n"},
    };
    for (FailedStart const& start : cases) {
        SCOPED_TRACE(start.name);
        TempFolder folder;
        // The first bytes of a saved game's header and nothing after them.
        test::writeFile(folder.path() / "bad.gam", "VASTREL");
        test::writeFile(folder.path() / "wait.txt", "wait 2\n");
        Finished const run = runProgram(folder, start.arguments, unattended());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.log.find(start.logged), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("The message box could not be shown"), std::string::npos) << run.log;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png"));
    }
}

}  // namespace
}  // namespace vastrel::client
