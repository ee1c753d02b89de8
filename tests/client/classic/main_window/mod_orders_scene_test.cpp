// A mod's order as a person gives it, in a real window over a game of the
// sample data set with the signals test mod: the Mod Orders place of the
// order strip lit, its menu opened, the power typed into the entry, the
// fleet clicked on the map and the notice of the given order read; then the
// same order started again and dropped with Escape, which sends nothing.
// The menu, the entry and the notice are held against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/classic/signals_mod.h"
#include "client/sample_game.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;
using testing::sectorPoint;

using ModOrdersScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(ModOrdersScene, AnOrderWithANumberAndAFleetIsGivenAndEscapeDropsOne) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    state.mods = testing::signalsModRefs();
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    game::Vehicle& flagship = *state.findVehicle(ship);
    if (flagship.fleet.isNone()) {
        game::Fleet made;
        made.owner = viewer;
        made.name = "Signal Fleet";
        game::FleetId const id = state.addFleet(made).id;
        state.fleet(id)->add(flagship);
        state.fleet(id)->location = flagship.location;
    }
    game::FleetId const fleet = state.findVehicle(ship)->fleet;
    game::Location const where = state.findVehicle(ship)->location;

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.drawMap = true;
    (void)testing::sessionSettings();
    game.session = std::make_unique<ClassicSession>(testing::rulesWithSignals(), std::move(state), viewer,
                                                    SessionMode::Local);
    testing::KeptModOrders kept;
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });
    bool lit = false;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == 2) game.ui.selectVehicleRequest = ship;
    };
    std::string problems;
    hooks.afterFrame = [&](int) {
        lit = lit || game.main.hasModOrders(game.ui);
        for (script::UiItem const& item : script::recordedItems()) {
            if (item.text.starts_with("mod-problems:")) problems = item.text;
        }
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    // The signals mod's broken declaration file is told of above the foot of
    // the map; dismissed, it leaves the map to the orders.
    std::string const script = "wait 6\n"
                               "click item Dismiss##modproblems\n"
                               "wait 2\n"
                               "click item \"Mod Orders\"\n"
                               "wait 3\n"
                               "screenshot menu\n"
                               "click item \"Fire Salvo\"\n"
                               "wait 3\n"
                               "text 4\n"
                               "wait 2\n"
                               "screenshot entry\n"
                               "key Enter\n"
                               "wait 3\n"
                               "click " + sectorPoint(where.sector) + "\n"
                               "wait 3\n"
                               "screenshot given\n"
                               "click item \"Mod Orders\"\n"
                               "wait 3\n"
                               "click item \"Fire Salvo\"\n"
                               "wait 3\n"
                               "key Escape\n"
                               "wait 3\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "mod_orders", hooks);
    setKitSoundListener({});
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"menu", "entry", "given"}));
    EXPECT_TRUE(lit);
    EXPECT_TRUE(problems.starts_with("mod-problems:The mods' interface has a problem: mod signals: ui/broken.toml:2: "
                                     "the mod declares no order 'nothing_declared' ([[rules.orders]] in mod.toml). "
                                     "All are in "))
        << problems;
    EXPECT_TRUE(problems.ends_with("vastrel.log.")) << problems;

    ASSERT_EQ(testing::givenModOrders().commands.size(), 1U);
    game::cmd::ModCommand const& given = testing::givenModOrders().commands.front();
    EXPECT_EQ(given.mod, "signals");
    EXPECT_EQ(given.name, "salvo");
    EXPECT_EQ(given.args, "{\"power\":4,\"target\":" + std::to_string(fleet.value) + "}");
    EXPECT_EQ(game.main.orderMessage, "Fire Salvo: given");
    // Escape took the second order's entry and the order with it.
    EXPECT_FALSE(game.main.modEntry);
    EXPECT_FALSE(game.main.pendingModOrder);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "close"), 3);  // two menus, then Escape
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ordbtn"), 2);
}

}  // namespace
}  // namespace vastrel::client::classic
