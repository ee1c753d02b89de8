// An input script names places of the main window by query on a real
// window over a game of the sample data set: it clicks the home sector and
// an explored system that is not shown, and the places under those clicks
// read back, as a recording writes them, as targets that find the same
// areas again.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/input_recorder.h"
#include "client/script/target.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

// A query's first area, what a recording names at its centre, and the
// areas that recorded target finds.
struct ReadBack {
    std::vector<script::Rect> asked;
    script::Target recorded;
    std::vector<script::Rect> found;
};

ReadBack readBack(script::Probe const& probe, script::TargetKind kind, std::string const& query) {
    ReadBack back;
    script::Target target;
    target.kind = kind;
    target.text = query;
    std::string error;
    back.asked = kind == script::TargetKind::Sector ? probe.sectorAreas(target, error) : probe.systemAreas(target, error);
    EXPECT_EQ(error, "");
    if (back.asked.empty()) return back;
    script::Rect const& area = back.asked.front();
    back.recorded = script::targetAt(probe, {(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    back.found = kind == script::TargetKind::Sector ? probe.sectorAreas(back.recorded, error)
                                                    : probe.systemAreas(back.recorded, error);
    return back;
}

using ProbeScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(ProbeScene, AScriptClicksQueriedPlacesThatReadBackAsTheirTargets) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::SystemId const home = state.findEmpire(viewer)->home_system;
    // One system besides home explored at least: the first other in the
    // galaxy. The click takes the first explored one that is not shown.
    game::SystemId other;
    for (game::System const& system : state.galaxy.systems) {
        if (system.id != home && other.isNone()) other = system.id;
    }
    ASSERT_FALSE(other.isNone());
    state.markSystemSeen(viewer, other);
    game::Empire const& empire = *state.findEmpire(viewer);
    for (game::System const& system : state.galaxy.systems) {
        if (system.id != home && empire.knowledge.hasExplored(system.id)) {
            other = system.id;
            break;
        }
    }
    game.session = testing::makeSession(std::move(state), viewer);

    testing::MainWindowProbe probe(game);
    probe.gameRunning = true;
    probe.scale = scene.placement.scale;
    probe.origin = script::Point{scene.placement.originX, scene.placement.originY};
    std::optional<ReadBack> homeSector;
    std::optional<ReadBack> otherSystem;
    std::optional<game::Sector> selected;
    RunHooks hooks;
    hooks.afterFrame = [&](int frame) {
        if (frame == 1) {
            homeSector = readBack(probe, script::TargetKind::Sector, "home");
            otherSystem = readBack(probe, script::TargetKind::System, "!shown+explored");
        }
        if (game.main.shownSystem == home) selected = game.main.sector;
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run = testing::runClassicFrames(
        *device, scene, fronts, game, "wait 2\nclick sector home\nwait 2\nclick system !shown+explored\nwait 2\n",
        "probe", hooks);
    EXPECT_EQ(run.screens, std::vector<std::string>{"game"});

    game::Object const* homeworld = nullptr;
    for (std::optional<game::Colony> const& colony : game.session->state.colonies) {
        if (colony && colony->owner == viewer && colony->homeworld != 0) {
            homeworld = game.session->state.findObject(colony->planet);
        }
    }
    ASSERT_NE(homeworld, nullptr);
    // The clicks selected the home sector, then showed the other system.
    EXPECT_EQ(selected, homeworld->sector);
    EXPECT_EQ(game.main.shownSystem, other);

    ASSERT_TRUE(homeSector && otherSystem);
    ASSERT_EQ(homeSector->asked.size(), 1u);
    EXPECT_EQ(script::targetText(homeSector->recorded),
              "sector " + std::to_string(homeworld->sector.x) + "," + std::to_string(homeworld->sector.y));
    EXPECT_EQ(homeSector->found, homeSector->asked);
    ASSERT_FALSE(otherSystem->asked.empty());
    EXPECT_EQ(script::targetText(otherSystem->recorded), "system " + std::to_string(other.value));
    EXPECT_EQ(otherSystem->found, otherSystem->asked);
}

}  // namespace
}  // namespace vastrel::client::classic
