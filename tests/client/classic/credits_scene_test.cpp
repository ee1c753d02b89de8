// The Credits screen in a real window: opened from the title screen (the
// test program has no notices beside it, which the screen says), its end,
// scrolled to, held against a stored picture, its version line the
// network greeting's, left with Escape and with Back; the notices of a
// folder shown from the top; and its window's place on both classic screens.
#include "client/classic/credits_screen.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"
#include "netgame/protocol/message_type.h"
#include "support/test_files.h"

#include "main_window_driver.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

using Credits1024 = gfx::test::SizedDeviceTest<1024, 768>;

// Plays written input scripts against the Credits screen and checks which screens and pictures
// came of them, then measures where the window lies. The first two tests go through
// runClassicFrames() with a FrontRunner that holds the current screen; the last draws the screen
// directly in creditsAt(). What the screen shows as text is found through the tags and items that
// the script layer records while drawing. The small-screen flag and the item recording are global,
// so creditsAt() sets them and puts them back.
bool tagShown(std::string_view text) {
    auto const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
}

TEST_F(Credits1024, OpensFromTheTitleShowsTheVersionAndLeavesByEscapeAndBack) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    GameFrames game;
    // Set once and never cleared: the run ends on the title screen, where the version line need
    // not be shown, so a check after the run would come too late.
    bool versionShown = false;
    RunHooks hooks;
    hooks.afterFrame = [&](int) {
        // The cast gives null for another screen, and for no screen at all, so the version text
        // counts only while Credits is the current one.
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
    // The script's one screenshot, taken after the wheel has turned at 512,560, a point inside the
    // window's 212 to 812 by 100 to 668.
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"end"}));
    // One entry for each change of screen: the first return to intro is by Escape, the second by
    // the click on credits:close.
    EXPECT_EQ(run.screens, (std::vector<std::string>{"intro", "credits", "intro", "credits", "intro"}));
    EXPECT_TRUE(versionShown);
}

TEST_F(Credits1024, ShowsTheNoticesOfItsFolder) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // Declared before the runner, so the folder is still there whenever the screen reads from it.
    vastrel::test::TempFolder folder;
    folder.write(kNoticesFileName,
                 "Vastrel 0.0.0: third-party notices\n\n"
                 "========================================\n"
                 "Example Library\n"
                 "========================================\n"
                 "Copyright: 2026 Nobody in particular\n"
                 "License: a line long enough to run past the edge of the box it is shown in, which scrolls "
                 "sideways\n");
    // The screen is built directly with the folder's path, not reached from the title, so the test
    // decides which notices it finds.
    FrontRunner fronts(std::make_unique<CreditsScreen>(folder.path()));
    GameFrames game;
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 3\n"
                                                   "screenshot notices\n",
                                                   "credits", {});
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"notices"}));
}

// One frame of the screen on the classic screen at scale 1: where its
// window's tag and Back lie.
struct Placed {
    script::Rect window;
    script::Rect back;
};

// Gives nothing if no drawn frame recorded both items. Otherwise the last frame that had both
// counts, as placed is overwritten each time.
std::optional<Placed> creditsAt(gfx::Device& device, FrontScene& scene, bool small) {
    // Set before the screen is made and drawn, so that both see the layout under test.
    setSmallScreenLayout(small);
    script::setItemRecording(true);
    CreditsScreen screen;
    std::optional<Placed> placed;
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(device, 1024, 768, {0, 0, 0, 1}, 2, [&](int frame) {
            MenuContext menu = scene.menu(frame);
            // Scale 1 and origin 0 make the menu's units equal to pixels, so the recorded
            // rectangles can be compared with plain numbers. Only the visible width differs, 800
            // or 1024, within the same 1024 by 768 target.
            menu.scale = 1;
            menu.originX = 0;
            menu.originY = 0;
            menu.visibleLeft = 0;
            menu.visibleRight = small ? 800 : 1024;
            // Does nothing, but must be set: calling an empty std::function throws.
            menu.showFront = [](FrontId) {};
            screen.draw(menu);
            // Comes between the draw and the look-up, so that recordedItems() gives what this draw
            // has just recorded.
            script::beginItemFrame();
            std::optional<script::Rect> window;
            std::optional<script::Rect> back;
            for (script::UiItem const& item : script::recordedItems()) {
                if (item.text == "window:credits") window = item.rect;
                if (item.text == "credits:close") back = item.rect;
            }
            if (window && back) placed = Placed{*window, *back};
        });
    // EXPECT and not ASSERT, so that the function goes on to put both global settings back.
    EXPECT_TRUE(capture);
    script::setItemRecording(false);
    setSmallScreenLayout(false);
    return placed;
}

TEST_F(Credits1024, TheWindowStandsAtItsPlaceOnBothClassicScreensWithBackOnScreen) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    struct Case {
        bool small;
        float bottom;
    };
    // Left, top and right are the same on both screens and only the bottom moves: from 100 down to
    // 668 is 568 high, down to 600 is 500.
    for (Case const c : {Case{false, 668}, Case{true, 600}}) {
        std::optional<Placed> const placed = creditsAt(*device, scene, c.small);
        ASSERT_TRUE(placed) << c.small;
        EXPECT_FLOAT_EQ(placed->window.left, 212) << c.small;
        EXPECT_FLOAT_EQ(placed->window.top, 100) << c.small;
        EXPECT_FLOAT_EQ(placed->window.right, 812) << c.small;
        EXPECT_FLOAT_EQ(placed->window.bottom, c.bottom) << c.small;
        // Back must end no lower than its window, which on the small screen is also the screen's
        // lower edge at 600.
        EXPECT_LE(placed->back.bottom, c.bottom) << c.small;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
