// The manual key of a running quick game with the manual the program
// carries: the main window and the windows in front each open the Manual
// window at the page that explains them.

#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/mode/make_screen.h"

#include "classic_mode_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using classic::ScreenId;

// Each window opened in turn must bring up its own page, and the main window's page counts only
// while no other window is open.
TEST(ClassicModeManual, TheManualKeyOpensThePageOfTheMainWindowAndOfTheWindowInFront) {
    std::vector<std::string> manualPages;
    bool checked = false;
    test::ModeRun const run = test::runFrames(
        true,
        [&](ClassicMode& mode) {
            // The real factory still builds the window, so openWindowIds() can list the Manual;
            // the wrapper only notes the page asked for. The text is copied before args is moved
            // away.
            mode.screenFactory = [&manualPages](ScreenId id, classic::ScreenArgs args) {
                if (id == ScreenId::Manual) manualPages.push_back(args.text);
                return classic::makeScreen(id, std::move(args));
            };
        },
        [&](ClassicMode& mode, int frame) {
            // Frame numbers start at 1, so the checks run once, after the first frame.
            if (frame != 1) return;
            ASSERT_EQ(mode.openWindowIds(), std::vector<ScreenId>{}) << "a quick game starts on the main window";
            mode.showManualForFront();
            ASSERT_EQ(manualPages, std::vector<std::string>{"main-window"}) << "the main window's page";
            struct Case {
                ScreenId front;
                char const* page;
            };
            for (Case const& c : {Case{ScreenId::Designs, "ship-design"}, Case{ScreenId::Empires, "diplomacy"},
                                  Case{ScreenId::Queues, "construction"}}) {
                // The test closes nothing between cases, so the newly opened window, not the
                // Manual of the case before, must decide the page.
                mode.openScreen(c.front, {});
                mode.showManualForFront();
                ASSERT_FALSE(manualPages.empty());
                EXPECT_EQ(manualPages.back(), c.page) << classic::screenSlug(c.front);
                EXPECT_EQ(mode.openWindowIds().back(), ScreenId::Manual);
            }
            checked = true;
        },
        3);
    EXPECT_EQ(run.exitCode, 0) << run.error;
    // A failed ASSERT leaves just the lambda, so this flag shows that the checks ran to their end.
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace vastrel::client
