// The Credits screen in a real window: opened from the title screen (the
// test program has no notices beside it, which the screen says), its end,
// scrolled to, held against a stored picture, its version line the
// network greeting's, left with Escape and with Back; the notices of a
// folder shown from the top; and its window's place on both classic screens.
#include "client/classic/front/credits_screen.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"
#include "netgame/protocol/message_type.h"
#include "support/test_files.h"

#include "client/classic/main_window_driver.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::drawFrontOnce;
using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::itemNamed;
using testing::RunHooks;

using Credits1024 = gfx::test::SizedDeviceTest<1024, 768>;

// Drives the Credits screen with input scripts and compares the visited screens, the pictures and
// the recorded texts with what is expected. The two scripted tests share runClassicFrames(), which
// takes the scene, the runner with the current screen, and hooks called as frames pass. The
// placement test has no script: drawFrontOnce() draws a screen and returns its recorded items,
// which itemNamed() then searches.
bool tagShown(std::string_view text) {
    auto const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
}

TEST_F(Credits1024, OpensFromTheTitleShowsTheVersionAndLeavesByEscapeAndBack) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    GameFrames game;
    // Gathers over the whole run. The hook below only ever sets it, as the screen is left twice
    // before the run returns.
    bool versionShown = false;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        // Both must hold in the same frame, so the same text on the title screen would not count.
        // A null current screen is allowed, as the cast passes null on.
        if (dynamic_cast<CreditsScreen const*>(fronts.current()) != nullptr && tagShown(net::versionText())) {
            versionShown = true;
        }
    };
    // The text's end lies below its fold: the wheel over it brings it up.
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "click item Credits\n"
                                                   "wait 3\n"
                                                   "wheel at 512,560 by -20\n"
                                                   "wait 3\n"
                                                   "screenshot end\n"
                                                   "key Escape\n"
                                                   "wait 3\n"
                                                   "click item Credits\n"
                                                   "wait 3\n"
                                                   "click item credits:close\n"
                                                   "wait 3\n",
                                                   "credits", hooks);
    // Compared as a whole list, so a script that never got to its screenshot fails here too.
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"end"}));
    // Credits is entered twice because each way out needs its own visit: Escape ends the first,
    // and the click on credits:close ends the second.
    EXPECT_EQ(run.screens, (std::vector<std::string>{"intro", "credits", "intro", "credits", "intro"}));
    EXPECT_TRUE(versionShown);
}

TEST_F(Credits1024, ShowsTheNoticesOfItsFolder) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // Has to outlive the run, as the screen gets only the path; the folder is therefore declared
    // ahead of the runner that owns the screen.
    vastrel::test::TempFolder folder;
    // The file is written before the screen is made, under the name the screen itself looks for.
    // Its last line is too long for the box on purpose, to bring sideways scrolling into the
    // picture.
    folder.write(kNoticesFileName,
                 "Vastrel 0.0.0: third-party notices\n\n"
                 "========================================\n"
                 "Example Library\n"
                 "========================================\n"
                 "Copyright: 2026 Nobody in particular\n"
                 "License: a line long enough to run past the edge of the box it is shown in, which scrolls "
                 "sideways\n");
    FrontRunner fronts(std::make_unique<CreditsScreen>(folder.path()));
    GameFrames game;
    // The script turns no wheel before its screenshot, so the picture shows the text from its
    // first line. The empty braces stand for no hooks.
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "screenshot notices\n",
                                                   "credits", {});
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"notices"}));
}

TEST_F(Credits1024, TheWindowStandsAtItsPlaceOnBothClassicScreensWithBackOnScreen) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    struct Case {
        bool small;
        float bottom;
    };
    // The large screen gives a window 668 - 100 = 568 high, the small one 600 - 100 = 500. The
    // width is 812 - 212 = 600 on both.
    for (Case const c : {Case{false, 668}, Case{true, 600}}) {
        // A new screen for each case, so nothing kept from the large layout can reach the small
        // one.
        CreditsScreen screen;
        std::vector<script::UiItem> const items = drawFrontOnce(*device, scene, screen, c.small);
        std::optional<script::UiItem> const window = itemNamed(items, "window:credits");
        std::optional<script::UiItem> const back = itemNamed(items, "credits:close");
        // Both are optional and are dereferenced below, so a missing item has to end the test
        // here. The flag in the message tells which layout it was.
        ASSERT_TRUE(window && back) << c.small;
        EXPECT_FLOAT_EQ(window->rect.left, 212) << c.small;
        EXPECT_FLOAT_EQ(window->rect.top, 100) << c.small;
        EXPECT_FLOAT_EQ(window->rect.right, 812) << c.small;
        EXPECT_FLOAT_EQ(window->rect.bottom, c.bottom) << c.small;
        // Only an upper bound, since Back may sit anywhere above the window's lower edge. At 600
        // that edge is also the end of the small screen.
        EXPECT_LE(back->rect.bottom, c.bottom) << c.small;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
