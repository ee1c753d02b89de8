// The windows a player reads most, at the classic layout scaled up to a
// 1280x1024 window and on the 800x600 screen, each with the installation's
// raster fonts and with the program's own: the main window with the
// homeworld's report, Planets, Construction Queues, Set Construction Queue
// and Create Design over a game of the sample data set, held against the
// stored pictures. Every label, row and heading there fits its column.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/empire.h"
#include "media/media_index.h"
#include "support/test_files.h"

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

enum class Fonts { Classic, Interface };

struct Shown {
    char const* name;
    std::optional<ScreenId> id;  // none: the main window alone
};

constexpr Shown kWindows[] = {
    {"report", std::nullopt},
    {"planets", ScreenId::Planets},
    {"queues", ScreenId::Queues},
    {"set_queue", ScreenId::SetQueue},
    {"create_design", ScreenId::CreateDesign},
};

// The window over the human's game on its homeworld, drawn on a window of
// that size and held against "classic_windows_{stem}_{name}.png".
void expectWindow(gfx::Device& device, int width, int height, Fonts fonts, Shown const& shown,
                  std::string const& stem) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, viewer);
    // A ship being built and a facility after it in the homeworld's queue.
    game::Colony& colony = *state.findColony(home);
    colony.queue.items.clear();
    game::QueueItem& ship = colony.queue.items.emplace_back();
    ship.kind = game::kQueueItemVehicle;
    ship.design = state.findEmpire(viewer)->designs.at(0);
    game::QueueItem& facility = colony.queue.items.emplace_back();
    facility.kind = game::kQueueItemFacility;
    facility.facility = colony.facilities.empty() ? 0 : colony.facilities.front();
    FrontScene scene(device, width, height, Widescreen::Classic);
    vastrel::test::TempFolder noClassic;
    if (fonts == Fonts::Interface) scene.fonts = loadClassicFonts(scene.defaults, MediaFiles(noClassic.path()));
    GameFrames game;
    game.drawMap = true;
    game.session = testing::makeSession(std::move(state), viewer);
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame != 2) return;
        game.ui.selectObjectRequest = home;
        ScreenArgs args;
        args.object = home.value;
        if (shown.id) game.ui.openScreen(*shown.id, std::move(args));
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run = testing::runClassicFrames(device, scene, fronts, game, "wait 8\nscreenshot " +
                                                                                    std::string(shown.name) + "\n",
                                                   "classic_windows_" + stem, hooks);
    EXPECT_EQ(run.pictures, std::vector<std::string>{shown.name}) << stem;
}

void expectAll(gfx::Device& device, int width, int height, char const* size) {
    for (Fonts const fonts : {Fonts::Classic, Fonts::Interface}) {
        std::string const stem = std::string(size) + (fonts == Fonts::Classic ? "_classic" : "_interface");
        for (Shown const& shown : kWindows) {
            SCOPED_TRACE(stem + " " + shown.name);
            expectWindow(device, width, height, fonts, shown, stem);
        }
    }
}

using LargeWindows = gfx::test::SizedDeviceTest<1280, 1024>;
using SmallWindows = gfx::test::SizedDeviceTest<800, 600>;

TEST_F(LargeWindows, EveryTextFitsItsColumn) { expectAll(*device, 1280, 1024, "1280"); }

TEST_F(SmallWindows, EveryTextFitsItsColumn) {
    setSmallScreenLayout(true);
    expectAll(*device, 800, 600, "800");
    setSmallScreenLayout(false);
}

}  // namespace
}  // namespace vastrel::client::classic
