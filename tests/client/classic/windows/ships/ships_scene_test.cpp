// The Ships window in a real window, over a small game of the sample data
// set with the test installation's pictures and classic fonts, made by the
// window registry and driven by an input script as a player drives it: the
// Cargo tab, then the General tab sorted by Supplies, each held against the
// stored picture, and a click on a fleet member's row, which closes the
// window and has the main window select the ship and its fleet.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/mode/window_stack.h"
#include "game/model/cargo.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "launch_game.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using ShipsScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

TEST_F(ShipsScene, AScriptSwitchesTabsSortsBySuppliesAndSelectsAShip) {
    std::unique_ptr<ClassicSession> session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    ClassicSession& game = *session;
    std::int32_t const gull = shipstest::addOwnDesign(game, "Gull", "Frigate", {"Ion Drive I", "Supply Cask"});
    std::int32_t const ember = shipstest::addOwnDesign(game, "Ember", "Frigate", {"Ion Drive I", "Relic Reactor"});
    std::int32_t const hauler = shipstest::addOwnDesign(game, "Hauler", "Freighter", {"Ion Drive I", "Cargo Hold"});
    std::int32_t const wasp = shipstest::addOwnDesign(game, "Wasp", "Light Fighter", {"Dart Cannon"});
    auto const build = [&](std::int32_t design, std::string name, std::int64_t supply, std::int32_t count = 1) {
        game::VehicleId const id = shipstest::buildAtHome(game, design, count);
        game::Vehicle& made = *game.state.findVehicle(id);
        made.name = std::move(name);
        made.supply = supply;
        return id;
    };
    game::VehicleId const picket = build(gull, "Picket", 120);
    (void)build(gull, "Lookout", 30);
    (void)build(ember, "Ember", 0);
    game::VehicleId const freighter = build(hauler, "Hauler", 60);
    (void)build(wasp, "Wasps", 5, 12);
    game.state.findVehicle(freighter)->cargo.population = {{game.empire, 4}};
    game::Fleet made;
    made.owner = game.empire;
    made.name = "Home Guard";
    made.location = game.state.findVehicle(picket)->location;
    game::Fleet& guard = game.state.addFleet(made);
    guard.add(*game.state.findVehicle(picket));
    game::FleetId const fleet = guard.id;

    test::KitScene scene(*device);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack,
        "wait 3\n"
        "click item \"Open Ships\"\n"
        "wait 3\n"
        "expect window ships\n"
        "click item Cargo\n"
        "wait 3\n"
        "screenshot cargo\n"
        "click item General\n"
        "wait 2\n"
        "click item Supplies\n"
        "wait 3\n"
        "screenshot supplies\n"
        "click item Picket\n"
        "wait 3\n",
        "ships.vsc", "ships", 300, "Open Ships", ScreenId::Ships);
    EXPECT_EQ(pictures, (std::vector<std::string>{"cargo", "supplies"}));
    EXPECT_TRUE(stack.ids().empty()) << "the row click closes the window";
    EXPECT_EQ(session->state.findEmpire(game.empire)->interface_settings.ships_sort,
              (game::SortSetting{7, 2, 0, 0, 0}));
    EXPECT_EQ(session->state.findEmpire(game.empire)->interface_settings.ships_tab, 0);

    MainWindow main;
    ASSERT_EQ(scene.ui.selectVehicleRequest, picket);
    main.applyRequests(scene.ui);
    EXPECT_EQ(main.vehicle, picket);
    EXPECT_EQ(main.fleet, fleet) << "a fleet member selects its fleet too";

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
