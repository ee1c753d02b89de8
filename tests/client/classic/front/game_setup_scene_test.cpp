// The Game Setup screen in a real window over the sample data set, opened
// by name as the classic mode opens it: an input script visits the option
// pages, each held against a stored picture, then presses Begin Game with
// one human empire listed, and the game that starts is played on this
// computer alone, not hotseat. On the Players page a script adds an empire
// from a file of our test data, saves it to file and exports it for the
// classic game, which reads back; Escape in the browser closes only the
// browser. A file that is no empire is marked in the browser, and choosing
// it says which file and why, in the browser and the log. An empire whose
// name is 100 KB long, which no file or command brings any more, draws with
// its name cut to its column (its frame's time is measured by
// bench/client/classic/front/front_screens_bench.cpp).
#include "classicfile/empire_file.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/new_game/empire_files.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/gfx/imgui_scene.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/text_encoding.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include "client/classic/main_window_driver.h"
#include "client/classic/setup_screen_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using SetupWindow = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(SetupWindow, EachOptionPageThenBeginGameWithOneHuman) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // The Mechanics page shows the saves folder: one that is the same on
    // every machine.
    fs::path const saves = "/tmp/vastrel-setup-scene-saves";
    settings().saves_folder = core::pathToUtf8(saves);
    scene.rules = testing::sharedSetupRules();
    NewGameForm form = makeNewGameForm(*scene.rules, 77);
    form.empires = {testing::setupEmpire("Ada")};
    form.randomComputerEmpires = false;
    form.randomNeutralEmpires = false;
    form.options.systems = 8;
    keepNewGameForm(form);

    FrontRunner fronts(frontScreenByName("setup:events"));
    GameFrames game;
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "screenshot events\n"
                                                   "click item Technology\n"
                                                   "wait 3\n"
                                                   "screenshot technology\n"
                                                   "click item \"Player Settings\"\n"
                                                   "wait 3\n"
                                                   "screenshot player_settings\n"
                                                   "click item \"Victory Conditions\"\n"
                                                   "wait 3\n"
                                                   "screenshot victory\n"
                                                   "click item \"Game Settings\"\n"
                                                   "wait 3\n"
                                                   "screenshot game_settings\n"
                                                   "click item Mechanics\n"
                                                   "wait 3\n"
                                                   "screenshot mechanics\n"
                                                   "click item \"Begin Game\"\n"
                                                   "wait 3\n",
                                                   "game_setup");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"events", "technology", "player_settings", "victory",
                                                      "game_settings", "mechanics"}));
    EXPECT_EQ(run.screens, (std::vector<std::string>{"gamesetup", "game"}));
    ASSERT_NE(game.session, nullptr);
    EXPECT_EQ(game.session->mode, SessionMode::Local);
    EXPECT_EQ(game.session->gameId, form.gameId);
    EXPECT_FALSE(keptNewGameForm().form);
    std::error_code ignored;
    fs::remove_all(saves, ignored);
}

TEST_F(SetupWindow, AnEmpireAddedFromAFileIsSavedAndExportedForTheClassicGame) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    scene.rules = testing::sharedSetupRules();
    fs::path const empires = empiresFolder(userFolder());
    fs::remove_all(empires);
    fs::create_directories(empires);
    fs::copy_file(fs::path(VASTREL_TEST_DATA) / "client" / "classic" / "players_ada.toml", empires / "Ada.toml");
    NewGameForm form = makeNewGameForm(*scene.rules, 78);
    form.randomNeutralEmpires = false;
    keepNewGameForm(form);

    FrontRunner fronts(frontScreenByName("setup:players"));
    GameFrames game;
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "click item \"Add Existing\"\n"
                                                   "wait 3\n"
                                                   "key Escape\n"
                                                   "wait 3\n"
                                                   "click item \"Add Existing\"\n"
                                                   "wait 3\n"
                                                   "click item ADA\n"
                                                   "wait 3\n"
                                                   "screenshot players\n"
                                                   "click item \"Save To File\"\n"
                                                   "wait 3\n"
                                                   "click item No\n"
                                                   "wait 3\n"
                                                   "click item \"Save for FC Saga\"\n"
                                                   "wait 3\n"
                                                   "click item result:saved\n"
                                                   "click item OK##saveempire\n"
                                                   "wait 3\n",
                                                   "game_setup");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"players"}));
    // Escape closed the browser and left the screen where it was.
    EXPECT_EQ(run.screens, (std::vector<std::string>{"gamesetup"}));
    auto const exported = classicfile::importEmpireFile(*scene.rules, empires / "ada.emp", form.gameId, nullptr);
    ASSERT_TRUE(exported.ok()) << exported.error();
    EXPECT_EQ(exported.value().setup.name, "Ada");
    EXPECT_EQ(exported.value().classic.empire.player_number, 1);
    dropKeptNewGameForm();
    fs::remove_all(empires);
}

TEST_F(SetupWindow, AFileThatIsNoEmpireIsMarkedAndChoosingItSaysWhichAndWhy) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    scene.rules = testing::sharedSetupRules();
    fs::path const empires = empiresFolder(userFolder());
    fs::remove_all(empires);
    fs::create_directories(empires);
    fs::copy_file(fs::path(VASTREL_TEST_DATA) / "client" / "classic" / "players_ada.toml", empires / "Ada.toml");
    fs::path const broken = empires / "Broken.toml";
    vastrel::test::writeFile(broken, "this is = = no empire\n");
    // Ada's date in the picture: noon UTC on 7 March 2024.
    vastrel::test::setVariable("TZ", std::string("UTC0"));
    ::tzset();
    auto const noon = std::chrono::sys_days{std::chrono::year{2024} / 3 / 7} + std::chrono::hours{12};
    fs::last_write_time(empires / "Ada.toml",
                        std::chrono::file_clock::from_sys(
                            std::chrono::time_point_cast<fs::file_time_type::duration>(noon)));
    std::string const reason = openEmpireFile(*scene.rules, broken, 79, nullptr).error();
    ASSERT_TRUE(reason.starts_with("Not a valid empire file (line 1): ")) << reason;
    NewGameForm form = makeNewGameForm(*scene.rules, 79);
    form.randomNeutralEmpires = false;
    keepNewGameForm(form);

    FrontRunner fronts(frontScreenByName("setup:players"));
    GameFrames game;
    sdk::testing::LogSince const log;
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "click item \"Add Existing\"\n"
                                                   "wait 3\n"
                                                   "click item BROKEN\n"
                                                   "wait 3\n"
                                                   "screenshot broken_empire\n",
                                                   "game_setup");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"broken_empire"}));
    EXPECT_EQ(log.count(core::pathToUtf8(broken) + " cannot be opened: Not a valid empire file (line 1): "), 1U);
    dropKeptNewGameForm();
    fs::remove_all(empires);
}

TEST_F(SetupWindow, AHundredKilobyteEmpireNameIsCutToItsColumn) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    scene.rules = testing::sharedSetupRules();
    NewGameForm form = makeNewGameForm(*scene.rules, 80);
    std::string name;
    while (name.size() < 100 * 1024) name += "Grand Empire of the Long Name ";
    form.empires = {testing::setupEmpire(name)};
    form.randomComputerEmpires = false;
    form.randomNeutralEmpires = false;
    keepNewGameForm(form);

    FrontRunner fronts(frontScreenByName("setup:players"));
    GameFrames game;
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "screenshot long_name\n"
                                                   "wait 2\n",
                                                   "game_setup");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"long_name"}));
    EXPECT_EQ(run.screens, (std::vector<std::string>{"gamesetup"}));
    dropKeptNewGameForm();
}

}  // namespace
}  // namespace vastrel::client::classic
