// The Colonies window in a real window, driven by an input script as a
// player would: it pages through all nine pages, two of them held against
// the stored pictures, and sets a colony's type from the empire's colony
// types; the saved game holds the type, and the page the window closed on.
#include "client/classic/windows/window_script.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/classic/windows/colony/colonies_screen.h"
#include "client/sample_game.h"
#include "colony_rows.h"
#include "core/format.h"
#include "game/codec/saved_game.h"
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

using ColoniesScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Builds a sample game, hands it to a session and lets a text script click through the window that
// the frame callback draws. The script changes the session's game through the window, and the
// checks then read that game back from a file. So a colony type or page that reached the window
// but not the saved state would still fail the test. The run's own result is checked first, since
// the later values mean little if the script stopped early.
TEST_F(ColoniesScene, AScriptPagesThroughEveryPageAndSetsAColonysType) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    std::vector<game::ObjectId> const planets = testing::addColonies(state, human, 3);
    game::Empire& empire = *state.findEmpire(human);
    empire.colony_types = std::vector<std::string>{"Mining", "Research"};
    // The state moves into the session here, so the empire reference taken above is not used past
    // this point. Planet and empire ids stay valid and serve for later lookups.
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    game::ObjectId const target = planets[1];
    std::string const name = session->state.findObject(target)->name;

    std::string text = "wait 3\nscreenshot general\n";
    for (char const* page : {"Value", "Production", "Facilities", "Cargo", "Construction", "Status", "Races",
                             "Orders"}) {
        text += core::format("click item \"{}\"\nwait 2\n", page);
    }
    // The colony's name stands in the list and again in the pick, so "#2" takes the second one.
    // "Research##type1" is the entry at index 1 of the two types set above.
    text += "click item Value\nwait 3\nscreenshot value\n"
            "click item \"Set Colony Type\"\nwait 3\n"
            "click item \"" + name + "\" #2\nwait 2\n"
            "click item OK\nwait 3\n"
            "click item \"Research##type1\"\nwait 2\n"
            "click item OK\nwait 3\n"
            "click item Close\nwait 2\n";
    ColoniesScreen window{ScreenArgs{}};
    bool open = true;
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "colonies", session.get(), 900, [&](UiContext& ui) {
            ui.currentScreen = ScreenId::Colonies;
            // The script still waits after Close, so frames go on; without this test a closed
            // window would be drawn again and overwrite the result.
            if (open) open = window.draw(ui);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"general", "value"}));
    EXPECT_FALSE(open);
    EXPECT_FALSE(window.status.error) << window.status.text;

    vastrel::test::TempFolder folder;
    std::filesystem::path const path = folder.path() / "typed.gam";
    auto const saved = session->saveGame(path, "Typed");
    ASSERT_TRUE(saved.ok()) << saved.error();
    auto const loaded = game::loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::GameState const& kept = loaded.value().state;
    ASSERT_NE(kept.findColony(target), nullptr);
    EXPECT_EQ(kept.findColony(target)->colony_type, "Research");
    // Pages count from 0 with General first, so Value, the last page clicked, is stored as 1.
    EXPECT_EQ(kept.findEmpire(human)->interface_settings.colonies_tab, 1);
}

}  // namespace
}  // namespace vastrel::client::classic
