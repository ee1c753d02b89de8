// The built vastrel program under the virtual screen, played by input
// scripts: the Scenario Text window of a classic scenario written into a
// copy of the sample installation, paged, closed and asked for again with
// its key; and the Computer Player Errors window after a turn of the test
// mod's script player, which fails its orders on purpose. Both held
// against stored pictures.
#include "client/classic/session/classic_session.h"
#include "client/classic/signals_mod.h"
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "mods/mod_identity.h"
#include "mods/package.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::RunSetup;
using testing::runProgram;

// Two pages of one series, both at the turn after the game's, for the
// human (empire numbers count from 1); the first with a picture.
std::string scenarioText(std::int32_t turn, std::int32_t player) {
    std::string const common = "Turn := " + std::to_string(turn) + "\nFor Players := " + std::to_string(player) + "\n";
    // Records are parted by a blank line.
    return "*BEGIN*\n"
           "ID := 1\nSeries := 1\nSegment := 1\n" + common +
           "Text Title := Landfall\nText Number of Paragraphs := 2\n"
           "Text Paragraph 1 := The colony ships have reached the system. Settle the second planet before the "
           "traders arrive.\n"
           "Text Paragraph 2 := Your advisers expect the first raiders within ten turns.\n"
           "Image := landfall.bmp\n"
           "\n"
           "ID := 2\nSeries := 1\nSegment := 2\n" + common +
           "Text Title := The Traders\nText Number of Paragraphs := 1\n"
           "Text Paragraph 1 := The traders ask for a harbour on the outer moon.\n"
           "*END*\n";
}

TEST(GameWindowsProgram, TheScenarioPageOfTheTurnIsPagedClosedAndShownAgain) {
    testing::SmallGame made;
    game::GameState& state = made.state;
    state.classic_scenario = 1;
    state.classic_scenario_name = "Landfall";
    test::TempFolder folder;
    fs::path const install = folder.path() / "install";
    fs::copy(classic::testing::kSampleInstall, install, fs::copy_options::recursive);
    test::writeFile(install / "Scenarios" / "Landfall_Settings.txt",
                    "*BEGIN*\nName := Landfall\nDescription := A first colony\nStarting Game := landfall.gam\n*END*\n");
    test::writeFile(install / "Scenarios" / "Landfall_Text.txt", scenarioText(made.turn + 1, made.human.value + 1));
    test::writeFile(install / "Scenarios" / "landfall.bmp",
                    test::paintedBmp(32, 32, [](std::uint32_t x, std::uint32_t y) {
                        return test::Rgba{static_cast<std::uint8_t>(40 + x * 6), 90,
                                          static_cast<std::uint8_t>(200 - y * 5), 255};
                    }));
    {
        auto session = classic::testing::makeSession(state, made.human);
        ASSERT_TRUE(session->saveGame(folder.path() / "landfall.gam", "Landfall").ok());
    }
    test::writeFile(folder.path() / "play.txt",
                    made.login() + made.endTurn() +
                        "expect window scenario-text\n"
                        "click item \"scenario-file-page:1\"\n"
                        "screenshot first\n"
                        "click item \"Next##scenario-text\"\n"
                        "wait 3\n"
                        "click item \"scenario-file-page:2\"\n"
                        "click item \"Close##scenario-text\"\n"
                        "wait 3\n"
                        "key Ctrl+H\n"
                        "wait 3\n"
                        "expect window scenario-text\n"
                        "click item \"scenario-file-page:2\"\n"
                        "screenshot again\n"
                        "click item \"Close##scenario-text\"\n"
                        "wait 3\n");
    RunSetup setup;
    setup.classicDir = install.string();
    Finished const run = runProgram(
        folder, {"--load=landfall.gam", "--input-script=play.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "first.png", "client/game_windows_scenario_text.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "again.png", "client/game_windows_scenario_again.png");
}

// A saved game in `folder` ("stumbler.gam") whose first computer empire is
// played by the test mod's script player, which fails on purpose; the mod's
// folder.
fs::path saveStumblerGame(test::TempFolder const& folder, testing::SmallGame& made) {
    game::GameState& state = made.state;
    game::EmpireId const scripted = classic::testing::firstOfKind(state, classic::testing::kComputer);
    game::ComputerPlayer& player = state.empires[static_cast<std::size_t>(scripted.value)].computer_player;
    player.kind = game::ComputerPlayerKind::Script;
    player.mod = "test.stumbler";
    player.player = "Stumbler";
    // The game records the mod it is played with, as a game begun with it
    // does.
    fs::path const mod = fs::path(VASTREL_TEST_DATA) / "mods" / "stumbler";
    auto package = mods::readPackage(mod, folder.path() / "mod-cache");
    EXPECT_TRUE(package) << package.error();
    if (package) state.mods = {mods::modRefOf(package.value())};
    classic::ClassicSession session(classic::testing::rulesWithModFolders({mod}, "stumbler-program-cache"), state,
                                    made.human, classic::SessionMode::Local);
    EXPECT_TRUE(session.saveGame(folder.path() / "stumbler.gam", "Stumbler").ok());
    return mod;
}

TEST(GameWindowsProgram, AFailingScriptPlayerFillsTheErrorsWindow) {
    testing::SmallGame made;
    test::TempFolder folder;
    fs::path const mod = saveStumblerGame(folder, made);
    test::writeFile(folder.path() / "play.txt", made.login() + made.endTurn() +
                                                    "click item Details\n"
                                                    "wait 3\n"
                                                    "expect window player-errors\n"
                                                    "screenshot errors\n"
                                                    "click item Close\n"
                                                    "wait 3\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    // The window names the log's path: the same relative folder the run
    // would get, named so that the picture holds no test folder.
    setup.environment = {{"VASTREL_USER_DIR", "user"}};
    Finished const run = runProgram(folder,
                                    {"--load=stumbler.gam", "--mod=" + mod.string(), "--input-script=play.txt",
                                     "--script-output=pictures"},
                                    setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
    gfx::test::expectStoredPng(folder.path() / "pictures" / "errors.png", "client/game_windows_player_errors.png");
}

// A window open over the main window, such as the Log a turn opens, covers
// the main window but not the failure notice: its Details opens the errors
// over the Log.
TEST(GameWindowsProgram, TheFailureNoticesDetailsOpenTheErrorsOverTheLog) {
    testing::SmallGame made;
    test::TempFolder folder;
    fs::path const mod = saveStumblerGame(folder, made);
    test::writeFile(folder.path() / "play.txt", made.login() + made.endTurn() +
                                                    "key F10\n"
                                                    "wait 3\n"
                                                    "expect window log\n"
                                                    "click item Details\n"
                                                    "wait 3\n"
                                                    "expect window player-errors\n"
                                                    "expect window log\n");
    RunSetup setup;
    setup.classicDir = classic::testing::kSampleInstall.string();
    setup.environment = {{"VASTREL_USER_DIR", "user"}};
    Finished const run = runProgram(
        folder, {"--load=stumbler.gam", "--mod=" + mod.string(), "--input-script=play.txt"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script play: passed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vastrel::client
