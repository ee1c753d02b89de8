// The notice of the mods' interface problems in a real window at 800x600,
// where the bar is narrowest: a problem whose reason comes last in a long
// sentence is shown whole, the bar growing upwards by lines, and the log's
// path stays at its end; over a computer player's failure notice that grew
// for its own long reason, it rises clear of it. (No stored picture: the
// log's path is the test run's own.)
#include "client/classic/main_window_driver.h"
#include "client/classic/signals_mod.h"
#include "client/sample_game.h"

#include "client/app/player_failures.h"
#include "client/classic/main_window/main_window.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"
#include "support/layout_audit.h"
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

using ModProblemsNoticeScene = gfx::test::SizedDeviceTest<800, 600>;

// A mod of two interface columns whose widths are out of range.
std::filesystem::path wideColumnsMod(vastrel::test::TempFolder const& temp) {
    std::filesystem::path const mod = temp.path() / "columns";
    vastrel::test::writeFile(mod / "mod.toml", "[mod]\nid = \"example.wide-columns\"\nname = \"Wide Columns\"\n"
                                               "version = \"1.0\"\napi = 1\n");
    vastrel::test::writeFile(mod / "ui" / "columns.toml",
                             "[[column]]\nname = \"narrow\"\nlist = \"ships\"\nlabel = \"N\"\nfield = \"name\"\n"
                             "width = 5\n"
                             "[[column]]\nname = \"wide\"\nlist = \"ships\"\nlabel = \"W\"\nfield = \"name\"\n"
                             "width = 900\n");
    return mod;
}

// A local game of the sample's two empires with the mod enabled, its map
// drawn.
GameFrames gameWithMod(std::filesystem::path const& mod) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    GameFrames game;
    game.drawMap = true;
    (void)testing::sessionSettings();
    game.session = std::make_unique<ClassicSession>(testing::rulesWithModFolders({mod}, "wide-columns-cache"),
                                                    std::move(state), viewer, SessionMode::Local);
    return game;
}

TEST_F(ModProblemsNoticeScene, AReasonAtTheEndOfALongProblemIsShownWhole) {
    vastrel::test::TempFolder temp;
    std::filesystem::path const mod = wideColumnsMod(temp);
    FrontScene scene(*device, 800, 600, Widescreen::Classic);
    GameFrames game = gameWithMod(mod);
    std::string problems;
    std::string drawn;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        for (script::UiItem const& item : script::recordedItems()) {
            if (item.text.starts_with("mod-problems:")) problems = item.text.substr(13);
        }
        drawn.clear();
        for (vastrel::test::DrawnText const& text : vastrel::test::readLastFrame().texts) drawn += text.text + " ";
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run =
        testing::runClassicFrames(*device, scene, fronts, game, "wait 6\n", "mod_problems", hooks);
    EXPECT_EQ(run.pictures, std::vector<std::string>{});
    std::string const reason = "'width' should be a whole number of pixels from 20 to 400";
    EXPECT_TRUE(problems.starts_with(
        "The mods' interface has a problem: mod example.wide-columns: ui/columns.toml:6: " + reason +
        " (and 1 more). All are in "))
        << problems;
    // Its words as drawn, line by line (the glyphs of a line run on without
    // their blanks): the reason's last ones and the log's name, nothing cut.
    EXPECT_NE(drawn.find("20to400(and1more)."), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("vastrel.log."), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("..."), std::string::npos) << drawn;
}

// A computer player's failure with a long reason below it: that bar grows
// upwards to show the reason whole, and the mods' notice rises with it, the
// two apart.
TEST_F(ModProblemsNoticeScene, StaysClearAboveAGrownPlayerFailureNotice) {
    vastrel::test::TempFolder temp;
    std::filesystem::path const mod = wideColumnsMod(temp);
    FrontScene scene(*device, 800, 600, Widescreen::Classic);
    GameFrames game = gameWithMod(mod);
    clearPlayerFailures();
    sdk::PlayerFailure failure;
    failure.empire = 1;
    failure.empireName = "Orlan";
    failure.player = "raiders:Reaver";
    failure.turn = 1;
    failure.call = "orders";
    failure.error = "RuntimeError: the planner met a fleet whose orders named a system that no longer exists, "
                    "after the warp point it was to take closed in the same turn, and stopped there";
    recordPlayerFailure(failure);
    std::optional<script::UiItem> problems;
    std::optional<script::UiItem> failed;
    std::string drawn;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        for (script::UiItem const& item : script::recordedItems()) {
            if (item.text.starts_with("mod-problems:")) problems = item;
            if (item.text.starts_with("player-failure:")) failed = item;
        }
        drawn.clear();
        for (vastrel::test::DrawnText const& text : vastrel::test::readLastFrame().texts) drawn += text.text + " ";
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run =
        testing::runClassicFrames(*device, scene, fronts, game, "wait 6\n", "mod_problems_grown", hooks);
    clearPlayerFailures();
    EXPECT_EQ(run.pictures, std::vector<std::string>{});
    ASSERT_TRUE(problems);
    ASSERT_TRUE(failed);
    // Both texts whole (the failure's takes more lines than a usual bar
    // holds), and the mods' bar ends above where the failure's begins.
    EXPECT_NE(drawn.find("andstoppedthere."), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("vastrel.log."), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("..."), std::string::npos) << drawn;
    EXPECT_LE(problems->rect.bottom, failed->rect.top);
}

}  // namespace
}  // namespace vastrel::client::classic
