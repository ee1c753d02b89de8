// The Galaxy Map window in a real window, over a small game of the sample
// data set with the test installation's pictures and classic fonts, made by
// the window registry and driven by an input script as a player drives it:
// each of the six overlays, then the names shown, each held against its
// stored picture.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/sample_game.h"
#include "game/model/colony.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using GalaxyMapScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

TEST_F(GalaxyMapScene, AScriptSwitchesEveryOverlayShowsTheNamesAndWritesANote) {
    std::unique_ptr<ClassicSession> session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    game::GameState& state = session->state;
    game::Empire& us = *state.findEmpire(session->empire);
    game::Empire& them = *state.findEmpire(game::EmpireId{1});
    game::SystemId home;
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (colony && colony->owner == us.id) home = state.findObject(colony->planet)->system;
    }
    ASSERT_FALSE(home.isNone());
    // Half the galaxy explored, some of it claimed and avoided.
    for (std::size_t i = 0; i < state.galaxy.systems.size(); i += 2) {
        state.markSystemSeen(us.id, game::SystemId{static_cast<std::int32_t>(i)});
    }
    state.markSystemSeen(us.id, home);
    us.claimed_systems = {home};
    them.claimed_systems = {game::SystemId{0}, home};
    if (home.value == 0) them.claimed_systems = {game::SystemId{0}};
    us.systems_to_avoid = {game::SystemId{home.value == 4 ? 6 : 4}};
    us.relations[1].contact = 1;

    test::KitScene scene(*device);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack,
        "wait 3\n"
        "click item \"Open Galaxy Map\"\n"
        "wait 3\n"
        "expect window galaxy-map\n"
        "screenshot presence\n"
        "click item Avoid\n"
        "wait 2\n"
        "screenshot avoid\n"
        "click item \"Ally Claimed\"\n"
        "wait 2\n"
        "screenshot ally\n"
        "click item \"Enemy Claimed\"\n"
        "wait 2\n"
        "screenshot enemy\n"
        "click item Spaceports\n"
        "wait 2\n"
        "screenshot spaceports\n"
        "click item \"Resupply Depots\"\n"
        "wait 2\n"
        "screenshot depots\n"
        "click item Presence\n"
        "click item \"Show Names\"\n"
        "wait 2\n"
        "screenshot names\n",
        "galaxy.vsc", "galaxy", 400, "Open Galaxy Map", ScreenId::GalaxyMap);
    EXPECT_EQ(pictures, (std::vector<std::string>{"presence", "avoid", "ally", "enemy", "spaceports", "depots",
                                                  "names"}));
    EXPECT_EQ(us.interface_settings.galaxy_map_names, 1);

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
