// The Game Menu in a real window over a game of the sample data set, run by
// the tests' stand-in for the classic mode: an input script opens it by the
// main window's button, takes its picture and that of the "New Game"
// question, saves the map through Save Map
// and the empire through Save Empire, waiting each time for the result,
// and looks at the players page; the files are then read back from the
// user folder.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/new_game/empire_files.h"
#include "client/classic/new_game/saved_maps.h"
#include "client/gfx/imgui_scene.h"
#include "client/settings/user_paths.h"
#include "game/galaxy/map_files.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using GameMenuScene = gfx::test::SizedDeviceTest<1024, 768>;

// Prepares a game whose rules allow every button the script needs, empties the two target folders,
// and lets the script drive the menu from opening to closing. Afterwards the checks go from the
// outside in: the pictures taken, the flags and windows left behind, then the files, loaded again
// through the same readers the game uses. The file names depend on the empire's name and the turn
// set at the start.
TEST_F(GameMenuScene, OpenedOverAGameItSavesTheMapAndTheEmpire) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    // Without this option the Save Map button stays greyed and the script could not get past it.
    state.options.players_save_map = true;
    // Ten turns make a year from 2400 on, so turn 12 is the date 2401.2, which is part of the
    // map's file name below.
    state.turn = 12;
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    // A copy, not a reference: the state is moved into the session two lines further on, and the
    // name is still needed for the files at the end.
    std::string const empireName = state.findEmpire(viewer)->name;
    GameFrames game;
    game.session = testing::makeSession(std::move(state), viewer);
    // Files left by an earlier run would let the loads below succeed even if this run had saved
    // nothing.
    fs::remove_all(mapsFolder());
    fs::remove_all(empiresFolder(userFolder()));

    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    // The script relies on its order. The first No answers the New Game question and the second
    // the one raised by Save Empire. The parts after ## tell apart buttons that share a label,
    // such as the Close of the map page and the menu's own.
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 4\n"
                                                   "click tag command:game-menu\n"
                                                   "expect window game-menu\n"
                                                   "wait 4\n"
                                                   "screenshot menu\n"
                                                   "click item New\n"
                                                   "wait 3\n"
                                                   "screenshot new_game\n"
                                                   "click item No\n"
                                                   "wait 3\n"
                                                   "click item \"Save Map\"\n"
                                                   "wait 3\n"
                                                   "click item Save##map\n"
                                                   "click item result:saved\n"
                                                   "click item Close##map\n"
                                                   "wait 3\n"
                                                   "click item \"Save Empire\"\n"
                                                   "wait 3\n"
                                                   "click item No\n"
                                                   "wait 3\n"
                                                   "click item \"Save for FC Saga\"\n"
                                                   "click item result:saved\n"
                                                   "click item OK##saveempire\n"
                                                   "wait 3\n"
                                                   "click item Players\n"
                                                   "wait 4\n"
                                                   "screenshot players\n"
                                                   "click item Cancel##players\n"
                                                   "wait 3\n"
                                                   "click item Close\n"
                                                   "wait 3\n",
                                                   "game_menu");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"menu", "new_game", "players"}));
    EXPECT_FALSE(game.ui.leaveToGameSetup) << "No keeps the game";
    EXPECT_TRUE(game.windows.empty()) << "Close closed the menu";

    // The name was never typed, so this path also checks the one the menu proposes: the empire's
    // name and the date.
    fs::path const map = mapFilePath(mapsFolder(), empireName + " 2401.2");
    auto const loaded = game::loadMapFile(map, *game.session->rules);
    ASSERT_TRUE(loaded.ok()) << map;
    fs::path const empire = empiresFolder(userFolder()) / empireFileName(empireName);
    auto const read = loadEmpireFile(*game.session->rules, empire);
    ASSERT_TRUE(read.ok()) << read.error();
    // The name is read from inside the file, since finding the file only proves the file name.
    EXPECT_EQ(read.value().setup.name, empireName);
}

}  // namespace
}  // namespace vastrel::client::classic
