// The Intelligence window in a real window, over a small game of the sample
// data set with the test installation's pictures and classic fonts, driven
// by an input script as a player would: a defence queued with one click, a
// project against a planet of the empire met aimed in two lists, and the
// two put in a new order; the second list, the grid and a project's
// tooltip held against the stored pictures.
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/empire/intel_targets.h"
#include "client/classic/windows/window_script.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "met_at_home.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using IntelligenceScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

TEST_F(IntelligenceScene, ADefenceAndAPlanetProjectQueuedAndReordered) {
    std::unique_ptr<ClassicSession> const session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    testing::meetAtTheirHome(*session->rules, session->state, game::EmpireId{0}, game::EmpireId{1});
    game::Empire& us = *session->state.findEmpire(game::EmpireId{0});
    us.intelligence.points = 700;
    us.intelligence.spend_evenly = 0;
    game::IntelProjectOrder riots;
    for (std::size_t i = 0; i < session->rules->intelProjects.size(); ++i) {
        if (session->rules->intelProjects[i].name == "Incite Riots") riots.project = static_cast<std::int32_t>(i);
    }
    riots.target_empire = 1;
    TargetChoices const planets = targetChoices(*session->rules, session->state, 0, riots, 1);
    ASSERT_GE(planets.rows.size(), 2U) << "their planets are in sight";
    std::string const them = session->state.findEmpire(game::EmpireId{1})->name;
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::Intelligence, ScreenArgs{});
    bool open = true;
    std::string const text = "wait 3\n"
                             "click item \"Counter-Intelligence Net\"\n"
                             "wait 3\n"
                             "click item \"Incite Riots\"\n"
                             "wait 3\n"
                             "click item \"" + them + "\"\n"
                             "wait 5\n"
                             "screenshot planets\n"
                             "click item \"" + planets.rows[1].label + "\"\n"
                             "wait 3\n"
                             "click item \"Reorder Projects\"\n"
                             "wait 5\n"
                             "click item \"Move To Bottom\"\n"
                             "wait 3\n"
                             "click item OK\n"
                             "wait 5\n"
                             "screenshot queued\n"
                             "wheel item \"Ship Sabotage\" by 1\n"
                             "wait 5\n"
                             "screenshot tooltip\n";
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "intelligence", session.get(), 600, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::Intelligence;
            if (open) open = window->draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"planets", "queued", "tooltip"}));
    EXPECT_TRUE(open);
    ASSERT_EQ(us.intelligence.queue.size(), 2U);
    EXPECT_EQ(us.intelligence.queue[0].target_empire, 1);
    EXPECT_EQ(us.intelligence.queue[0], planets.rows[1].entry);
    EXPECT_EQ(us.intelligence.queue[1].target_empire, -1);
}

}  // namespace
}  // namespace vastrel::client::classic
