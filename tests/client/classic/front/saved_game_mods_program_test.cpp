// The built vastrel program with no mod enabled and a user mods folder
// holding the test fleet mod, whose saves folder has a game played with
// that mod: an input script opens it from the title screen's Load Game,
// meets the Other Mods screen (held against a stored picture), loads the
// game with its mods and signs in. The log names the mod put in force and
// the settings keep it enabled.
#include "client/classic/session/classic_session.h"
#include "client/classic/signals_mod.h"
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "mods/mod_identity.h"
#include "mods/package.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

TEST(SavedGameModsProgram, AGameOfAnotherModOpenedFromLoadGameIsLoadedWithItsMods) {
    test::TempFolder folder;
    fs::path const fleet = fs::path(VASTREL_TEST_DATA) / "mods" / "onefolder" / "fleet";
    fs::copy(fleet, folder.folder("user/Mods") / "fleet", fs::copy_options::recursive);
    testing::SmallGame made;
    // The game records the mod it was played with, as a game begun with it
    // does.
    auto package = mods::readPackage(fleet, folder.path() / "mod-cache");
    ASSERT_TRUE(package) << package.error();
    made.state.mods = {mods::modRefOf(package.value())};
    {
        classic::ClassicSession session(classic::testing::rulesWithModFolders({fleet}, "fleet-program-cache"),
                                        made.state, made.human, classic::SessionMode::Local);
        ASSERT_TRUE(session.saveGame(folder.folder("user/saves") / "Fleet.gam", "Fleet").ok());
    }
    test::writeFile(folder.path() / "play.txt", "wait 5\n"
                                                "expect screen front\n"
                                                "click item \"Load Game\"\n"
                                                "wait 4\n"
                                                "click item FLEET\n"
                                                "wait 4\n"
                                                "expect screen front\n"
                                                "screenshot othermods\n"
                                                "click item \"Load with Its Mods\"\n"
                                                "wait 10\n" +
                                                    made.login() + "expect screen game\n");
    testing::RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    // Relative, so that whatever the screen names of the folders reads the
    // same in every checkout and run.
    setup.environment = {{"VASTREL_USER_DIR", "user"}};
    testing::Finished const run =
        testing::runProgram(folder, {"--input-script=play.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    EXPECT_EQ(testing::warningsBeyondTheInstallation(run.log), "") << run.log;
    EXPECT_NE(run.log.find("Mods changed to: fleet 2.1"), std::string::npos) << run.log;
    std::string const settings = test::readFile(folder.path() / "user" / "classic_settings.toml");
    EXPECT_NE(settings.find("enabled = [ 'fleet' ]"), std::string::npos) << settings;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "othermods.png", "client/saved_game_mods_program.png");
}

}  // namespace
}  // namespace vastrel::client
