// Runs of the built vastrel program that nobody watches (a screenshot or an
// input script, without the no-dialog switch): a start that fails logs why
// and ends at once with 1, never waiting on a box that nobody would close;
// a crash is reported in the log and ends the run; a window asked below the
// smallest opens at the smallest, and the log says so.
#include "client/classic/windows/colony/program_game.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "mods/mod_identity.h"
#include "mods/package.h"

#include "core/executable.h"
#include "support/this_process.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
        {"a truncated save, screenshot",
         {"--load=bad.gam", "--screenshot=shot.png"},
         "error] bad.gam: the saved game is truncated (7 bytes)\n"},
        {"a truncated save, script",
         {"--load=bad.gam", "--input-script=wait.txt"},
         "error] bad.gam: the saved game is truncated (7 bytes)\n"},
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

// The computer players and the mods a start asks for: each refusal is the
// same start-up error as any other, logged whole and ended at once.
TEST(UnattendedProgram, AStartRefusedForItsModsLogsWhyAndEndsWithoutABox) {
    std::filesystem::path const mod = std::filesystem::path(VASTREL_TEST_DATA) / "mods" / "stumbler";
    TempFolder folder;
    // A game begun with the mod records it, as the saved game here does.
    {
        testing::SmallGame made;
        auto package = mods::readPackage(mod, folder.path() / "mod-cache");
        ASSERT_TRUE(package) << package.error();
        made.state.mods = {mods::modRefOf(package.value())};
        auto session = classic::testing::makeSession(made.state, made.human);
        ASSERT_TRUE(session->saveGame(folder.path() / "modded.gam", "Modded").ok());
    }
    test::writeFile(folder.path() / "wait.txt", "wait 2\n");
    std::vector<FailedStart> const cases = {
        {"a player of a mod not enabled, screenshot",
         {"--quick-start", "--seed=5", "--ai=test.stumbler:Stumbler", "--screenshot=shot.png"},
         ": the computer player test.stumbler:Stumbler needs the mod test.stumbler, which the game does not use\n"},
        {"a player of a mod not enabled, script",
         {"--quick-start", "--seed=5", "--ai=test.stumbler:Stumbler", "--input-script=wait.txt"},
         ": the computer player test.stumbler:Stumbler needs the mod test.stumbler, which the game does not use\n"},
        {"a player the mod does not have, screenshot",
         {"--mod=" + mod.string(), "--quick-start", "--seed=5", "--ai=test.stumbler:Nobody", "--screenshot=shot.png"},
         ": the mod test.stumbler has no computer player named 'Nobody'\n"},
        {"a player the mod does not have, script",
         {"--mod=" + mod.string(), "--quick-start", "--seed=5", "--ai=test.stumbler:Nobody", "--input-script=wait.txt"},
         ": the mod test.stumbler has no computer player named 'Nobody'\n"},
        {"a game of other mods, screenshot",
         {"--load=modded.gam", "--screenshot=shot.png"},
         "error] modded.gam was played with other mods than the ones in use:\n"},
        {"a game of other mods, script",
         {"--load=modded.gam", "--input-script=wait.txt"},
         "error] modded.gam was played with other mods than the ones in use:\n"},
    };
    for (FailedStart const& start : cases) {
        SCOPED_TRACE(start.name);
        RunSetup setup = unattended();
        setup.classicDir = classic::testing::kSampleInstall.string();
        Finished const run = runProgram(folder, start.arguments, setup);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.log.find(start.logged), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("The message box could not be shown"), std::string::npos) << run.log;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png"));
    }
}

// A run whose rules mod failed ends with its own status and the failure
// in the log as an error, with the mod, the file and the line: nobody sees
// the notice of an unattended run.
TEST(UnattendedProgram, ARulesModThatFailsEndsTheRunWithFourAndLogsWhere) {
    struct Case {
        char const* mod;
        char const* logged;
    };
    std::vector<Case> const cases = {
        {"import_error", "error] Rules mod broken.import_error: its scripts did not load (scripts/import_error.py, line 4): "
                         "ValueError: it fails at import\n"},
        {"syntax_error", "error] Rules mod broken.syntax_error: its scripts did not load (scripts/syntax_error.py, line 4): "
                         "SyntaxError: invalid syntax (scripts/syntax_error.py, line 4)\n"},
        {"endless_import", "error] Rules mod broken.endless_import: its scripts did not load (scripts/endless_import.py, "
                           "line 4): its import did not end within the 200000000 bytecodes"},
        {"raising_hook", "error] Rules mod broken.raising_hook: turn_start failed (scripts/raising_hook.py, line 7): hook "
                         "turn_start: RuntimeError: the hook fails\n"},
        {"looping_hook", "error] Rules mod broken.looping_hook: turn_start failed (scripts/looping_hook.py, line 7): hook "
                         "turn_start: Budget: BudgetExceeded"},
        // Two mods of one module name, made in the run's folder.
        {"twins", "error] Rules mod twins.second: its scripts did not load (no file of its own): the mod twins.second "
                  "has the module rules (rules.py), which the mod twins.first already has: left out\n"},
    };
    std::filesystem::path const broken = std::filesystem::path(VASTREL_TEST_DATA) / "sdk" / "test" / "broken";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mod);
        TempFolder folder;
        RunSetup setup = unattended();
        setup.classicDir = classic::testing::kSampleInstall.string();
        std::vector<std::string> arguments{"--quick-start", "--seed=5", "--turns=1", "--screenshot=shot.png"};
        if (std::string_view(c.mod) == "twins") {
            for (char const* id : {"twins.first", "twins.second"}) {
                std::filesystem::path const mod = folder.path() / id;
                test::writeFile(mod / "mod.toml", std::string("[mod]\nid = \"") + id + "\"\nname = \"" + id +
                                                      "\"\nversion = \"1.0\"\napi = 1\n");
                test::writeFile(mod / "scripts" / "rules.py", "from vastrel import rules\n");
                arguments.push_back("--mod=" + mod.string());
            }
        } else {
            arguments.push_back("--mod=" + (broken / c.mod).string());
        }
        Finished const run = runProgram(folder, arguments, setup);
        EXPECT_EQ(run.exitCode, 4) << run.output << run.log;
        EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
    }
}

TEST(UnattendedProgram, AWindowBelowTheSmallestOpensAtTheSmallestAndSaysSo) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--size=320x200", "--screenshot=shot.png"}, unattended());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("info ] The window size 320x200 is below the smallest, 800x600: the window opens at "
                           "800x600\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("info ] Saved screenshot shot.png (800x600)\n"), std::string::npos) << run.log;
}

// A crash ends such a run right after its report, which the log holds
// whole.
TEST(UnattendedProgram, ACrashIsReportedInTheLogAndEndsTheRun) {
    for (std::string const crash : {"exception", "fault"}) {
        for (std::string const unwatched : {"--screenshot=shot.png", "--input-script=wait.txt"}) {
            SCOPED_TRACE(crash + " " + unwatched);
            TempFolder folder;
            test::writeFile(folder.path() / "wait.txt", "wait 2\n");
            RunSetup setup = unattended();
            setup.environment.emplace_back("VASTREL_CRASH_TEST", crash);
            Finished const run = runProgram(folder, {unwatched}, setup);
            // The terminate handler's code, or the fault's own signal or
            // exception code.
            EXPECT_EQ(run.exitCode, crash == "exception" ? 3 : vastrel::test::accessViolationStatus()) << run.output;
            std::size_t const begins = run.log.find("==== Vastrel crash report ====\n");
            ASSERT_NE(begins, std::string::npos) << run.log;
            std::size_t const ends = run.log.find("==== end of the crash report ====\n", begins);
            ASSERT_NE(ends, std::string::npos) << run.log;
            std::string const report = run.log.substr(begins, ends - begins);
            EXPECT_NE(report.find(std::string(" (") + vastrel::test::systemName() + ", x86_64, "), std::string::npos)
                << report;
            EXPECT_NE(report.find(crash == "exception" ? "\nWhat: an exception nothing caught: a test of the crash report\n"
                                                       : "\nWhat: access violation ("),
                      std::string::npos)
                << report;
            // The stack names the program's own frames by its file and an
            // offset into it.
            std::size_t const stack = report.find("\nStack:\n");
            std::size_t const last = report.find("\nLast log lines:\n");
            ASSERT_NE(stack, std::string::npos) << report;
            ASSERT_NE(last, std::string::npos) << report;
            std::string const frames = report.substr(stack, last - stack);
            EXPECT_NE(frames.find(std::string("\n  ") + vastrel::core::executableName("vastrel") + "+0x"),
                      std::string::npos)
                << report;
        }
    }
}

}  // namespace
}  // namespace vastrel::client
