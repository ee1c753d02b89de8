// The Tech Tree and Races On Planet windows in a real window, over a small
// game of the sample data set with the test installation's pictures and
// classic fonts, driven by an input script as a player would: the tree's
// Tech Levels page with a row's description under the pointer, and a colony
// of two races; captured and held against the stored pictures.
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/empire/tech_texts.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/classic/windows/window_script.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::kSceneHeight;
using test::kSceneWidth;

using EmpireWindowsScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

std::unique_ptr<ClassicSession> smallGame() {
    return testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
}

TEST_F(EmpireWindowsScene, TheTechTreesLevelsWithADescription) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    std::vector<TechTreeRow> const rows = techTreeRows(*session->rules, true);
    ASSERT_FALSE(rows.empty());
    std::string const first = rows[0].cells[0];
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::TechTree, ScreenArgs{});
    bool open = true;
    std::string const text = "wait 3\n"
                             "click item \"Tech Levels\"\n"
                             "wait 3\n"
                             "click item \"" + first + "\"\n"
                             "wait 20\n"
                             "screenshot levels\n";
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "tech_tree", session.get(), 600, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::TechTree;
            if (open) open = window->draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"levels"}));
    EXPECT_TRUE(open);
}

TEST_F(EmpireWindowsScene, RacesOnPlanetOfAColonyOfTwoRaces) {
    std::unique_ptr<ClassicSession> const session = smallGame();
    game::ObjectId const planet = testing::firstColonyOf(session->state, session->empire);
    game::Colony& colony = *session->state.findColony(planet);
    game::EmpireId const other = session->state.empires[1].id;
    colony.population = {{colony.owner, 120}, {other, 0}, {other, 35}, {game::EmpireId{-1}, 1500}};
    ScreenArgs args;
    args.object = planet.value;
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::RacesOnPlanet, std::move(args));
    bool open = true;
    testing::ScriptRun const run = testing::runWindowScript(
        *device, "wait 3\nscreenshot races\n", "races_on_planet", session.get(), 100, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::RacesOnPlanet;
            if (open) open = window->draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"races"}));
    EXPECT_TRUE(open);
}

}  // namespace
}  // namespace vastrel::client::classic
