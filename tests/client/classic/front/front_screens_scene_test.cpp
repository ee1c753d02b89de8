// The front screens in a real window, run as the classic mode will run
// them: the title screen on the test installation's pictures at 1024x768
// and widened at 1600x900, held against stored pictures, an input script
// that opens the learning and mods screens and comes back, and "Quit Game", which
// ends the run with exit code 0; then the title screen's layout on the
// small classic screen and the menu window's placement.
#include "client/app/ui_fonts.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/front/intro_screen.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "learn/library.h"
#include "support/test_files.h"

#include "client/classic/main_window_driver.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::drawFrontOnce;
using testing::FrontRun;
using testing::FrontScene;
using testing::frontSettings;
using testing::itemNamed;
using testing::runFrontScreens;

// The picture is taken before the click, while the title screen is still up, and its name is what
// run.pictures lists. The waits leave the screen time to settle and the click time to be carried
// out.
constexpr char const* kShowAndQuit =
    "wait 4\n"
    "screenshot title\n"
    "click item \"Quit Game\"\n"
    "wait 3\n";

using TitleScreen1024 = gfx::test::SizedDeviceTest<1024, 768>;

using TitleScreen1600 = gfx::test::SizedDeviceTest<1600, 900>;

TEST_F(TitleScreen1024, ShowsTheMenuAndTheTutorialHintAndQuits) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    learn::Library library;
    // One tutorial without any content is enough for the hint, which asks whether the library's
    // list is empty and not what is in it.
    library.tutorials.emplace_back();
    scene.learning = &library;
    // The settings outlast a single test; a path left in them could make "Resume Game" available
    // and so change the picture.
    frontSettings().last_saved.clear();
    FrontRun const run = runFrontScreens(*device, scene, kShowAndQuit, "front_title_1024");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"title"}));
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(TitleScreen1600, WidensTheStripShowsTheNoticeAndQuits) {
    FrontScene scene(*device, 1600, 900, Widescreen::Extended);
    // A window of 16:9 is wider than the 4:3 layout, so part of it lies left of the layout's x =
    // 0. Were visibleLeft not negative, there would be no widened strip for the picture to show.
    ASSERT_LT(scene.placement.visibleLeft, 0);
    // The last argument is the mode's notice, which the title screen shows in its notice box.
    FrontRun const run = runFrontScreens(*device, scene, kShowAndQuit, "front_title_1600",
                                    "Your mods could not be loaded: Vastrel started without them (see Mods).");
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"title"}));
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(TitleScreen1024, TheLearningAndModsScreensOpenAndCloseBackToTheTitle) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // The Learn screen, with a tutorial to list, closes back to the title too.
    LearningContent content;
    content.library.tutorials.emplace_back().title = "First";
    // Both pointers lead to the same content, so the title screen and the Learn screen work from
    // one library.
    scene.learning = &content.library;
    scene.learningContent = &content;
    FrontRun const run = runFrontScreens(*device, scene,
                                    "wait 3\n"
                                    "click item \"Tutorial\"\n"
                                    "wait 3\n"
                                    "click item \"Close\"\n"
                                    "wait 3\n"
                                    "click item \"Mods\"\n"
                                    "wait 3\n"
                                    "click item \"mods:close\"\n"
                                    "wait 3\n"
                                    "click item \"Quit Game\"\n"
                                    "wait 3\n",
                                    "front_round_trip");
    // A screen is listed again when it comes back, so two round trips from the title give five
    // entries; quitting adds none.
    EXPECT_EQ(run.screens,
              (std::vector<std::string>{"intro", "learn", "intro", "mods", "intro"}));
    EXPECT_EQ(run.exitCode, 0);
}

TEST_F(TitleScreen1024, TheSmallLayoutMovesAllButTheExtrasUp) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    frontSettings().last_saved.clear();
    IntroScreen intro;
    // Set directly, so the notice box has a resume error to show without a game being opened.
    intro.resumeError = "The game could not be opened.";
    struct Seen {
        script::UiItem quickStart;
        script::UiItem resume;
        script::UiItem extras;
        script::UiItem notice;
    };
    // Draws the title screen in one of the two layouts and picks out four items, one from each
    // part whose place is compared below.
    auto const look = [&](bool small) {
        std::vector<script::UiItem> const items =
            drawFrontOnce(*device, scene, intro, small, "Your mods could not be loaded.");
        Seen seen;
        for (auto [text, into] : {std::pair{"Quick Start", &seen.quickStart}, std::pair{"Resume Game", &seen.resume},
                                  std::pair{"Multiplayer", &seen.extras}, std::pair{"intro-error", &seen.notice}}) {
            // The check is not a fatal one because gtest's ASSERT macros need a function returning
            // void, and this lambda returns a value. A missing item is reported and its
            // default-made entry stays.
            std::optional<script::UiItem> const item = itemNamed(items, text);
            EXPECT_TRUE(item) << text;
            if (item) *into = *item;
        }
        // The lookup by name would not notice a second box, so the items are counted: the mode's
        // notice and the resume error have to share one.
        EXPECT_EQ(std::count_if(items.begin(), items.end(),
                                [](script::UiItem const& item) { return item.text == "intro-error"; }),
                  1);
        return seen;
    };
    Seen const large = look(false);
    Seen const small = look(true);
    // Quick Start and the notice move up by the same 168, while Multiplayer, standing for the
    // extras, keeps its top edge.
    EXPECT_FLOAT_EQ(large.quickStart.rect.top - small.quickStart.rect.top, 168);
    EXPECT_FLOAT_EQ(large.notice.rect.top - small.notice.rect.top, 168);
    EXPECT_FLOAT_EQ(large.extras.rect.top, small.extras.rect.top);
    EXPECT_FLOAT_EQ(large.quickStart.rect.left, 12);
    // The mode's notice and the resume error: two lines in one box.
    EXPECT_GT((large.notice.rect.bottom - large.notice.rect.top), 2 * 13.0f);
    // With last_saved empty there is no game to resume; the button is still drawn and recorded,
    // but disabled.
    EXPECT_NE(large.resume.flags & script::kUiItemDisabled, 0U);
}

TEST_F(TitleScreen1024, TheMenuWindowsTitleSitsAtTheMenusCorner) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // Stays empty if the window never opens, which the ASSERT below tells apart from a wrong
    // position.
    std::optional<ImVec2> title;
    // The callback runs for two frames and overwrites title, so the position compared is that of
    // the last frame in which the window was open.
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(*device, 1024, 768, {0, 0, 0, 1}, 2, [&](int frame) {
            MenuContext menu = scene.menu(frame);
            // Dear ImGui makes the window's identity from the part after "###", so the visible
            // title can change without it becoming another window.
            MenuWindow window(menu, "Game Setup###gamesetup", "Game Setup", MenuDecoration::StarPlanet);
            if (window.open) title = window.toScreen(ImVec2(1, 1));
        });
    ASSERT_TRUE(capture);
    ASSERT_TRUE(title);
    // The same corner is worked out in two ways: the window's own point (1, 1) and the painter's
    // layout point (113, 85) must meet on one screen position. A change to either mapping alone
    // shows up here.
    Painter const painter = scene.menu(0).painter();
    EXPECT_FLOAT_EQ(title->x, painter.toScreen(113, 85).x);
    EXPECT_FLOAT_EQ(title->y, painter.toScreen(113, 85).y);
}

}  // namespace
}  // namespace vastrel::client::classic
