// The Help window in a real window, over a small game of the sample data
// set with the test installation's pictures and classic fonts, made by the
// window registry and driven by an input script as a player drives it: a
// hotkey table, a facility page, a find text and a treaty's report opened
// by a right click, each held against its stored picture.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using HelpScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

TEST_F(HelpScene, AScriptReadsTopicsFindsAndOpensATreatysReport) {
    std::unique_ptr<ClassicSession> session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    game::Empire& us = *session->state.findEmpire(session->empire);
    us.research.tech_levels.assign(session->rules->techAreas.size(), 20);

    test::KitScene scene(*device);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack,
        "wait 3\n"
        "click item \"Open Help\"\n"
        "wait 3\n"
        "expect window help\n"
        "click item Hotkeys\n"
        "wait 2\n"
        "click item \"Main Window - Orders 2\"\n"
        "wait 2\n"
        "screenshot hotkeys\n"
        "click item Facilities\n"
        "wait 2\n"
        "screenshot facilities\n"
        "click item Treaties\n"
        "wait 2\n"
        "right-click item War\n"
        "wait 3\n"
        "screenshot treaty\n"
        "click item \"Open Help\"\n"
        "wait 2\n"
        "click item Components\n"
        "wait 2\n"
        "click item find\n"
        "text \"ION DRIVE\"\n"
        "wait 3\n"
        "screenshot find\n",
        "help.vsc", "help", 400, "Open Help", ScreenId::Help);
    EXPECT_EQ(pictures, (std::vector<std::string>{"hotkeys", "facilities", "treaty", "find"}));

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
