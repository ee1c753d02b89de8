// The Stellar Manipulation window in a real window, over a turn-based game
// of the sample data set with a Create Storm component of our own and the
// test installation's pictures and classic fonts, made by the window
// registry and driven by an input script as a player drives it: Create
// Storm is ordered, the storm appears in the sector and the window, still
// open, is held against its stored picture while the animation runs.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "game/model/empire.h"
#include "stellar_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;

using StellarScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

TEST_F(StellarScene, AScriptCreatesAStormAndTheWindowShowsItsAnimation) {
    std::unique_ptr<ClassicSession> session = shipstest::stellarSession(false);
    game::VehicleId const ship = shipstest::stellarShip(*session, "Storm Weaver");
    session->state.findVehicle(ship)->movement = 3;
    session->state.findEmpire(session->empire)->interface_settings.confirm_stellar_manipulation = 0;
    game::SystemId const home = session->state.findVehicle(ship)->location.system;
    auto const storms = [&] {
        std::size_t count = 0;
        for (game::ObjectId const id : session->state.findSystem(home)->objects)
            if (session->state.findObject(id)->kind == game::kObjectStorm) ++count;
        return count;
    };
    std::size_t const before = storms();

    test::KitScene scene(*device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) {
        args.vehicle = ship.value;
        stack.open(id, std::move(args), makeScreen);
    };

    EXPECT_EQ(test::runWindowScript(*device, scene, stack,
                                    "wait 3\n"
                                    "click item \"Open\"\n"
                                    "wait 3\n"
                                    "expect window stellar-manipulation\n"
                                    "click item \"Create Storm\"\n"
                                    "wait 3\n"
                                    "wait 8\n"
                                    "screenshot storm\n",
                                    "stellar.vsc", "stellar", 300, "Open", ScreenId::StellarManipulation),
              (std::vector<std::string>{"storm"}));
    EXPECT_EQ(storms(), before + 1);
    EXPECT_EQ(stack.ids(), std::vector<ScreenId>{ScreenId::StellarManipulation});

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
