// The built vastrel program with a user mods folder of two test mods, the
// second loading after the first, and a third that needs a mod nobody has:
// an input script opens the Mods screen, switches the two on, puts the
// second first, tries the third (its refused order held against a stored
// picture, as is the list with the details pane), takes it off again and
// presses Done. The log names the mods in their load order and the settings
// keep the player's order.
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
using testing::RunSetup;
using testing::runProgram;

TEST(ModsProgram, TwoModsSwitchedOnReorderedAndAppliedByDone) {
    test::TempFolder folder;
    fs::path const mods = folder.folder("user/Mods");
    fs::path const orders = fs::path(VASTREL_TEST_DATA) / "mods" / "load_order";
    for (char const* id : {"a", "c"}) fs::copy(orders / id, mods / id, fs::copy_options::recursive);
    folder.write("user/Mods/needy/mod.toml",
                 "[mod]\nid = \"needy\"\nname = \"Needy\"\nversion = \"1.0\"\napi = 1\n"
                 "[requires]\n\"absent\" = \">=1.0\"\n");
    test::writeFile(folder.path() / "play.txt",
                    "options --open=mods --no-bundled-mods\n"
                    "wait 5\n"
                    "click item mod:a\n"
                    "click item Enable\n"
                    "click item mod:c\n"
                    "click item Enable\n"
                    "wait 3\n"
                    "screenshot list\n"
                    "click item \"Move Up\"\n"
                    "wait 3\n"
                    "click item mod:needy\n"
                    "click item Enable\n"
                    "wait 3\n"
                    "screenshot refused\n"
                    "click item Disable\n"
                    "wait 3\n"
                    "click item Done\n"
                    "wait 10\n"
                    "expect screen front\n");
    RunSetup setup;
    // Relative, so that the folders the screen names read the same in every
    // checkout and run.
    setup.environment = {{"VASTREL_USER_DIR", "user"}};
    Finished const run =
        runProgram(folder, {"--input-script=play.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("Mods changed to: a 1.0, c 1.0"), std::string::npos) << run.log;
    std::string const settings = test::readFile(folder.path() / "user" / "classic_settings.toml");
    EXPECT_NE(settings.find("enabled = [ 'c', 'a' ]"), std::string::npos) << settings;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "list.png", "client/mods_program_list.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "refused.png", "client/mods_program_refused.png");
}

}  // namespace
}  // namespace vastrel::client
