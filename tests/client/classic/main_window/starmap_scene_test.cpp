// The main window's map layer in a real window over a game of the sample
// data set, run by the tests' stand-in for the classic mode: the home
// system with its planets, a fleet of the human's two ships and a colony of
// the computer player beside the human's, and the galaxy panel; once over
// the test installation's pictures and once over none, where every picture
// is stood in for by a drawn shape. Held against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/vulkan_window.h"
#include "client/textures/texture_cache.h"

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;

// The human's game with the two starting ships in one fleet, and a
// colony of the computer player on a free planet of the human's home
// system.
std::unique_ptr<ClassicSession> mapGame() {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::EmpireId const other = testing::firstOfKind(state, testing::kComputer);
    state.turn = 15;

    std::vector<game::VehicleId> const ships = testing::vehiclesOf(state, viewer);
    EXPECT_GE(ships.size(), 2u);
    if (ships.size() >= 2) {
        game::Fleet made;
        made.owner = viewer;
        made.name = "First Fleet";
        game::FleetId const fleet = state.addFleet(made).id;
        for (game::VehicleId const ship : ships) state.fleet(fleet)->add(*state.findVehicle(ship));
        state.fleet(fleet)->location = state.findVehicle(ships.front())->location;
    }

    game::ObjectId const home = testing::firstColonyOf(state, viewer);
    game::Object const* const homeworld = state.findObject(home);
    EXPECT_NE(homeworld, nullptr);
    if (homeworld != nullptr) {
        for (game::Object const& object : state.galaxy.objects) {
            if (object.system != homeworld->system || object.kind != game::kObjectPlanet ||
                state.findColony(object.id) != nullptr) {
                continue;
            }
            game::Colony colony;
            colony.owner = other;
            colony.planet = object.id;
            colony.population.push_back(game::PopulationGroup{});
            colony.population.back().amount = 500;
            state.colonies[static_cast<std::size_t>(object.id.value)] = colony;
            break;
        }
    }
    return testing::makeSession(std::move(state), viewer);
}

struct Case {
    char const* what;
    bool pictures;
    char const* stem;
};

std::vector<Case> const kScenes{{"over the installation's pictures", true, "starmap_pictures"},
                                {"over drawn stand-ins", false, "starmap_drawn"}};

// Each scene on the device, held against its stored picture; both devices
// are held against the same pictures, so that they agree with each other.
void drawScenes(gfx::Device& device) {
    for (Case const& c : kScenes) {
        SCOPED_TRACE(c.what);
        FrontScene scene(device, 1024, 768, Widescreen::Classic);
        vastrel::test::TempFolder nothing;
        TextureCache none(device, MediaFiles(nothing.path()));
        none.setFilter(gfx::TextureFilter::Nearest);
        GameFrames game;
        game.drawMap = true;
        if (!c.pictures) game.pictures = &none;
        game.session = mapGame();
        FrontRunner fronts(makeFrontScreen(FrontId::Intro));
        FrontRun const run = testing::runClassicFrames(device, scene, fronts, game, "wait 4\nscreenshot map\n", c.stem);
        EXPECT_EQ(run.pictures, (std::vector<std::string>{"map"}));
        EXPECT_FALSE(game.main.shownSystem.isNone());
    }
}

using StarmapScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(StarmapScene, TheMapLayerMatchesTheStoredPicturesOnOpenGL) { drawScenes(*device); }

TEST(StarmapSceneVulkan, TheMapLayerMatchesTheStoredPicturesOnVulkan) {
    SDL_Window* const window = gfx::test::vulkanTestWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1024, 768);
    SDL_SyncWindow(window);
    std::string error;
    std::unique_ptr<gfx::Device> device =
        gfx::test::makeTestDevice(gfx::Backend::Vulkan, gfx::DeviceOptions{false, false}, error);
    ASSERT_NE(device, nullptr) << error;
    drawScenes(*device);
    device.reset();
    SDL_SetWindowSize(window, gfx::test::kWindowWidth, gfx::test::kWindowHeight);
    SDL_SyncWindow(window);
}

}  // namespace
}  // namespace vastrel::client::classic
