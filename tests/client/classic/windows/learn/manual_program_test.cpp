// The built vastrel program under the virtual screen with a manual of our
// own ("--learn-dir"), played by an input script: a quick game opens the
// Manual window at a section of the combat page, a link there goes to the
// fleets page and Back returns, each page checked by the page region the
// window records; closed, the key for the front window's manual page opens
// it again at the main window's page. The first page's picture is held
// against the stored one. The manual the program carries, opened at a page
// from the command line, shows a table, a tip box and a long path as its
// stored pictures do.
#include "client/gfx/stored_picture.h"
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

TEST(ManualProgram, ALinkAndBackInTheManualWindowAndTheMainWindowsPageByItsKey) {
    test::TempFolder folder;
    test::writeFile(folder.path() / "play.txt",
                    "options --quick-start --open=manual:combat#tactics\n"
                    "expect screen game\n"
                    "expect window manual\n"
                    "wheel item page:combat by 1\n"
                    "wait 3\n"
                    "screenshot combat\n"
                    "click item link:fleets\n"
                    "wheel item page:fleets by 1\n"
                    "click item Back\n"
                    "wheel item page:combat by 1\n"
                    "key Escape\n"
                    "wait 3\n"
                    "key Shift+F1\n"
                    "wait 3\n"
                    "expect window manual\n"
                    "wheel item page:basics by 1\n");
    fs::path const learn = fs::path(VASTREL_TEST_DATA) / "learn-manual";
    Finished const run = runProgram(folder,
                                    {"--learn-dir=" + core::pathToUtf8(learn), "--input-script=play.txt",
                                     "--script-output=pictures"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "combat.png", "client/manual_window_combat.png");
}

TEST(ManualProgram, TheCarriedPagesShowATableATipBoxAndALongPath) {
    struct Case {
        char const* page;
        char const* stored;
    };
    Case const cases[] = {
        {"economy", "client/manual_carried_table.png"},
        {"turns#ending-a-turn", "client/manual_carried_tip.png"},
        {"getting-started#the-user-folder", "client/manual_carried_long_path.png"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.page);
        test::TempFolder folder;
        Finished const run =
            runProgram(folder, {std::string("--manual=") + c.page, "--screenshot=page.png"});
        ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
        EXPECT_EQ(testing::warningsBeyondTheInstallation(run.log), "") << "a carried page with a problem";
        gfx::test::expectStoredPng(folder.path() / "page.png", c.stored);
    }
}

}  // namespace
}  // namespace vastrel::client
