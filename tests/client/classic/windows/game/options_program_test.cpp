// The built vastrel program under the virtual screen, played by input
// scripts: the Game Menu's Options window and the Settings window over it,
// held against stored pictures, the saves folder moved to a relative name
// on the Files page, and an autosave interval chosen in Options that saves
// the quick game after two turns.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/script/script_words.h"
#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::autosaveIn;
using testing::Finished;
using testing::runProgram;

// Follows one typed folder name through the program: the message on the Files page and the log
// give the full path under the user folder, while the settings file keeps the text as typed.
TEST(OptionsProgram, TheFilesPageMovesTheSavesFolderIntoTheUserFolder) {
    test::TempFolder folder;
    fs::path const user = folder.path() / "user";
    // The typed "mine/./games" is taken relative to the user folder and its "." step drops out, so
    // the message and the log are expected to name user/mine/games.
    fs::path const moved = user / "mine" / "games";
    // The closing click on the message doubles as a check, since the click needs an item with
    // exactly that text. The text holds spaces and a path that differs with each temporary folder,
    // so it is built here and quoted as one script word.
    test::writeFile(folder.path() / "files.txt",
                    "expect screen game\n"
                    "click tag command:game-menu\n"
                    "expect window game-menu\n"
                    "click item Options\n"
                    "wait 4\n"
                    "expect window options\n"
                    "screenshot options\n"
                    "click item Settings\n"
                    "wait 4\n"
                    "expect window settings\n"
                    "click item Sound\n"
                    "wait 3\n"
                    "screenshot settings\n"
                    "click item Files\n"
                    "wait 3\n"
                    "click item \"##savesfolder\"\n"
                    "text mine/./games\n"
                    "key Enter\n"
                    "wait 3\n"
                    "click item " + script::quoteWord("Saved games now go to " + core::pathToUtf8(moved) + ".") +
                        "\n"
                        "wait 3\n");
    // The fixed seed and system count keep the game behind the windows the same from run to run,
    // which the stored pictures rely on.
    Finished const run =
        runProgram(folder, {"--quick-start", "--seed=5", "--systems=12", "--input-script=files.txt",
                            "--script-output=pictures"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script files: passed"), std::string::npos) << run.output;
    // Nothing in the test creates this folder, so its presence shows that the program did.
    EXPECT_TRUE(fs::is_directory(moved));
    std::string const saved = test::readFile(user / "settings.toml");
    // The "." is still there: the relative name is stored, not the path it resolves to.
    EXPECT_NE(saved.find("saves_folder = 'mine/./games'"), std::string::npos) << saved;
    EXPECT_NE(run.log.find("Settings, Files: the saves folder is now " + core::pathToUtf8(moved)), std::string::npos)
        << run.log;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "options.png", "client/game_windows_options.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "settings.png", "client/game_windows_settings.png");
}

TEST(OptionsProgram, AnAutosaveIntervalChosenInOptionsSavesTheGame) {
    test::TempFolder folder;
    // The wheel turns over an option further up, to bring "Every 2 Turns" into view before it is
    // clicked. Each turn is waited for by number, so the second end-turn click comes only once
    // turn 1 is reached, and the closing wait leaves time after turn 2 for the save.
    test::writeFile(folder.path() / "autosave.txt",
                    "expect screen game\n"
                    "click tag command:game-menu\n"
                    "click item Options\n"
                    "wait 4\n"
                    "expect window options\n"
                    "wheel item \"Fast Tactical Combat\" by -30\n"
                    "wait 3\n"
                    "click item \"Every 2 Turns\"\n"
                    "wait 2\n"
                    "click item Close\n"
                    "wait 3\n"
                    "click tag button:end-turn\n"
                    "click item Yes\n"
                    "wait-turn 1 within 900\n"
                    "wait 5\n"
                    "click tag button:end-turn\n"
                    "click item Yes\n"
                    "wait-turn 2 within 900\n"
                    "wait 10\n");
    Finished const run =
        runProgram(folder, {"--quick-start", "--seed=5", "--systems=12", "--input-script=autosave.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script autosave: passed"), std::string::npos) << run.output;
    // An empty result means no autosave was found in the run's user folder.
    EXPECT_FALSE(autosaveIn(folder.path() / "user").empty()) << "a quick game saves none of itself\n" << run.log;
}

}  // namespace
}  // namespace vastrel::client
