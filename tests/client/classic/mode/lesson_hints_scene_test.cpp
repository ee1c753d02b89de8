// The lesson hints over the tag areas a running game records: a game of the
// sample data set under the tests' stand-in for the classic mode, a step
// that outlines the main window's End Turn button, and an input script that
// opens the Planets window over it through the main window's button and
// then closes it through the window's own close button. After every frame
// the hint is asked of that frame's areas and open windows.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/mode/lesson_hints.h"
#include "client/gfx/imgui_scene.h"
#include "learn/condition.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

std::vector<TagArea> frameAreas(UiContext const& ui) {
    std::vector<TagArea> areas;
    for (TagRecord const& tag : ui.tags) {
        areas.push_back(TagArea{tag.text, script::Rect{tag.min.x, tag.min.y, tag.max.x, tag.max.y}, tag.mark, false});
    }
    return areas;
}

using LessonHintsScene = gfx::test::SizedDeviceTest<1024, 768>;

TEST_F(LessonHintsScene, AWindowOverTheOutlinedButtonIsClosedThroughTheHintsTag) {
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    GameFrames game;
    game.session = testing::makeSession(std::move(state), viewer);

    learn::Step step;
    step.highlight = {"button:end-turn"};
    step.done = learn::Condition{};
    // Each change of hint, with whether the Planets window was open then.
    std::vector<std::pair<LessonHint, bool>> changes;
    RunHooks hooks;
    // The stand-in draws its windows without tagging them; the mode's window
    // stack tags the one being drawn. With one window at a time, and the
    // main window recording no window tags, tagging the whole frame is the
    // same.
    hooks.beforeFrame = [&](int) {
        game.ui.tagging = true;
        game.ui.windowTagged = false;
    };
    hooks.afterFrame = [&](int) {
        std::vector<std::string> open;
        for (GameFrames::OpenWindow const& window : game.windows) open.emplace_back(screenSlug(window.id));
        LessonHint hint = lessonHint(step, frameAreas(game.ui), open);
        if (changes.empty() || changes.back().first != hint) changes.emplace_back(std::move(hint), !open.empty());
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run = testing::runClassicFrames(
        *device, scene, fronts, game, "wait 4\nclick tag command:planets\nwait 4\nclick tag planets:close\nwait 4\n",
        "lesson_hints", hooks);
    EXPECT_TRUE(game.windows.empty());

    LessonHint const close{HintKind::CloseWindow, "button:end-turn", "planets", "planets:close", {}};
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_pair(LessonHint{}, false));
    EXPECT_EQ(changes[1], std::make_pair(close, true));
    EXPECT_EQ(changes[2], std::make_pair(LessonHint{}, false)) << "no hint from the frame the window closed on";
}

}  // namespace
}  // namespace vastrel::client::classic
