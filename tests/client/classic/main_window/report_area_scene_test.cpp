// The main window's report area in a real window over a turn-based game of
// the sample data set, run by the tests' stand-in for the classic mode: the
// shown system's report with nothing selected, then an input script that
// opens the list of the homeworld's sector (the planet and the human's two
// ships in one fleet), picks its second row, goes back with the arrow and
// Shift-clicks the fleet row; the system report and the tagged list held
// against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "game/model/fleet.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::GameFrames;
using testing::RunHooks;

using ReportAreaScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(ReportAreaScene, TheListsRowsSelectTagAndGoBack) {
    testing::FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, viewer);
    game::Location const place = state.findObject(home)->location();
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(state, viewer);
    ASSERT_EQ(ships.size(), 2u);
    for (game::VehicleId const ship : ships) ASSERT_EQ(state.findVehicle(ship)->location, place);
    game::Fleet made;
    made.owner = viewer;
    made.name = "Home Fleet";
    game::FleetId const fleet = state.addFleet(made).id;
    for (game::VehicleId const ship : ships) state.fleet(fleet)->add(*state.findVehicle(ship));
    state.fleet(fleet)->location = place;

    GameFrames frames;
    frames.drawMap = true;
    frames.session = testing::makeSession(std::move(state), viewer);
    bool fleetReported = false;
    bool shiftHeld = false;
    bool shiftLet = false;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        MainWindow& main = frames.main;
        if (frame == 3) main.clearSelection();
        // The map's clicks come with the map's input; until then the sector
        // is selected as other windows ask for it.
        if (frame == 10) frames.ui.showSector = place;
        if (main.fleet) fleetReported = true;
        if (fleetReported && main.listShown && !shiftHeld) {
            ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, true);
            shiftHeld = true;
        }
        if (shiftHeld && !shiftLet && !main.tags.empty()) {
            ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, false);
            shiftLet = true;
        }
    };
    std::string const script = "wait 6\nscreenshot system\nwait 8\n"
                               "click item report:fleet\nwait 3\n"
                               "click item report:back\nwait 3\n"
                               "click item report:fleet\nwait 4\nscreenshot list\n";
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, frames, script, "report_area", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"system", "list"}));
    EXPECT_TRUE(fleetReported);
    EXPECT_TRUE(frames.main.listShown);
    EXPECT_FALSE(frames.main.vehicle);
    EXPECT_EQ(frames.main.tags.size(), 2u);
}

}  // namespace
}  // namespace vastrel::client::classic
