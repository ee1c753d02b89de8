// The built vastrel program under the virtual screen, played by two input
// scripts over one user folder: the first saves a quick game from the Game
// Menu's Save Game window, ends the turn and loads the save again from Load
// Game, back at its turn; the second deletes that save from Delete Game
// after saying No once. Each window is held against a stored picture, its
// files' dates made fixed first and shown in one time zone.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

// 3/7/2026 1:05:09 PM in UTC.
constexpr std::chrono::seconds kFixedTime{1772888709};

// The saved games of the folder an hour apart, by name, the first newest.
void fixTimes(fs::path const& folder) {
    std::vector<fs::path> games;
    for (fs::directory_entry const& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".gam") games.push_back(entry.path());
    }
    std::sort(games.begin(), games.end());
    auto time = std::chrono::file_clock::from_sys(std::chrono::sys_seconds{kFixedTime});
    for (fs::path const& game : games) {
        fs::last_write_time(game, time);
        time -= std::chrono::hours(1);
    }
}

RunSetup inUtc() {
    RunSetup setup;
    setup.environment = {{"TZ", "UTC"}};
    return setup;
}

TEST(SavedGamesProgram, AQuickGameSavedIsLoadedBackAtItsTurnAndThenDeleted) {
    test::TempFolder folder;
    fs::path const saves = folder.path() / "user" / "saves";
    test::writeFile(saves / "Alpha Colony.gam", "not a game: only listed");
    test::writeFile(saves / "Border War.gam", "not a game: only listed");
    fixTimes(saves);
    test::writeFile(folder.path() / "save.txt",
                    "expect screen game\n"
                    "click tag command:game-menu\n"
                    "expect window game-menu\n"
                    "click item \"Save Game\"\n"
                    "wait 4\n"
                    "expect window save-game\n"
                    "screenshot save\n"
                    "key Ctrl+A\n"
                    "text quick\n"
                    "key Enter\n"
                    "click item \"result:saved\"\n"
                    "click item Close\n"
                    "wait 3\n"
                    "click tag button:end-turn\n"
                    "click item Yes\n"
                    "wait-turn 1 within 900\n"
                    "click tag command:game-menu\n"
                    "click item Load\n"
                    "wait 4\n"
                    "expect window load-game\n"
                    "click item QUICK\n"
                    "wait-until turn = 0\n"
                    "expect screen game\n"
                    "wait 10\n");
    Finished const saved =
        runProgram(folder, {"--quick-start", "--seed=5", "--systems=12", "--input-script=save.txt",
                            "--script-output=pictures"},
                   inUtc());
    ASSERT_EQ(saved.exitCode, 0) << saved.output << saved.log;
    EXPECT_NE(saved.output.find("input-script save: passed"), std::string::npos) << saved.output;
    ASSERT_TRUE(fs::exists(saves / "quick.gam")) << saved.log;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "save.png", "client/game_windows_save_game.png");

    fixTimes(saves);
    test::writeFile(folder.path() / "delete.txt",
                    "expect screen game\n"
                    "click tag command:game-menu\n"
                    "expect window game-menu\n"
                    "click item \"Delete Game\"\n"
                    "wait 4\n"
                    "expect window load-game\n"
                    "screenshot delete\n"
                    "click item QUICK\n"
                    "wait 4\n"
                    "click item No\n"
                    "wait 4\n"
                    "click item QUICK\n"
                    "wait 4\n"
                    "click item Yes\n"
                    "wait 4\n"
                    "click item Cancel\n"
                    "wait 3\n");
    Finished const deleted =
        runProgram(folder, {"--quick-start", "--seed=5", "--systems=12", "--input-script=delete.txt",
                            "--script-output=pictures"},
                   inUtc());
    ASSERT_EQ(deleted.exitCode, 0) << deleted.output << deleted.log;
    EXPECT_NE(deleted.output.find("input-script delete: passed"), std::string::npos) << deleted.output;
    EXPECT_FALSE(fs::exists(saves / "quick.gam"));
    EXPECT_TRUE(fs::exists(saves / "Alpha Colony.gam")) << "only the row chosen goes";
    EXPECT_TRUE(fs::exists(saves / "Border War.gam"));
    gfx::test::expectStoredPng(folder.path() / "pictures" / "delete.png", "client/game_windows_delete_game.png");
}

}  // namespace
}  // namespace vastrel::client
