// The Set Construction Queue window in a real window, driven by an input
// script as a player would: opened with no builder named, it shows the
// homeworld of a generated game; the script queues two facilities and a
// ship and removes the first item, the picture is held against the stored
// one and the saved game holds the queue the session's commands made.
#include "client/classic/kit_scene.h"
#include "client/classic/sample_game.h"

#include "client/classic/ui_context.h"
#include "client/colony/colony_queues.h"
#include "client/colony/set_queue_screen.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "game/codec/saved_game.h"
#include "support/test_files.h"
#include "user_folder_override.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

using SetQueueScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The script's clicks act on labels, so the test takes a facility and a ship the screen would list
// and builds the script from their names. The same labels are then looked up in the saved game.
TEST_F(SetQueueScene, AScriptQueuesTwoFacilitiesAndAShipAndRemovesTheFirst) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    // Both colony and empire below refer into state, so each change made through them has to come
    // before state is moved into the session.
    game::Colony& colony = *state.findColony(home);
    // Room for two facilities, an empty queue, the Facilities tab and no
    // question before the first item goes.
    colony.queue.items.clear();
    // Taking two facilities off the end frees the two places the script fills. The subtraction is
    // unsigned, so the homeworld must start with at least two.
    colony.facilities.resize(colony.facilities.size() - 2);
    game::Empire& empire = *state.findEmpire(human);
    empire.interface_settings.set_queue_tab = 1;
    empire.interface_settings.confirm_delete_first_queue_item = 0;
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    // Declared after the temporary folder, so it is undone first, while the folder it points to
    // still exists.
    testing::UserFolderOverride const pointed(user.path());

    game::Rules const& rules = *session->rules;
    // This will point into the facilities vector, which therefore has to stay as it is until the
    // label has been copied.
    AvailableRow const* facility = nullptr;
    std::vector<AvailableRow> const facilities = availableRows(rules, session->state, human, QueueRef{home, {}},
                                                               ChoiceTab::Facilities, false,
                                                               rules.constructionRate(session->state, human, {home, {}}), {});
    for (AvailableRow const& row : facilities) {
        // The null check keeps the first row that has no refusal and is not tech blocked; later
        // matches are passed over.
        if (row.refusal.empty() && !row.techBlocked && facility == nullptr) facility = &row;
    }
    ASSERT_NE(facility, nullptr);
    // Just the first row's label is used, so an empty Resources stands where the facilities call
    // passes the colony's construction rate.
    std::vector<AvailableRow> const ships = availableRows(rules, session->state, human, QueueRef{home, {}},
                                                          ChoiceTab::Ships, false, game::Resources{}, {});
    ASSERT_FALSE(ships.empty());
    std::string const facilityLabel = facility->label;
    std::string const shipLabel = ships.front().label;

    SetQueueScreen window{ScreenArgs{}};
    KitScene scene(*device);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    // The queue grows to facility, facility, ship. The click on its first entry then leaves
    // facility, ship, which is what the checks at the end expect. Labels are quoted because they
    // may hold spaces.
    std::string const text = "wait 3\n"
                             "click item \"" + facilityLabel + "\"\n"
                             "wait 2\n"
                             "click item \"" + facilityLabel + "\"\n"
                             "wait 2\n"
                             "click item Ships\n"
                             "wait 2\n"
                             "click item \"" + shipLabel + "\"\n"
                             "wait 2\n"
                             "click item \"Queue item 1\"\n"
                             "wait 3\n"
                             "screenshot queued\n";
    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(text, "set_queue.vsc", problems);
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;
    scene.ui.session = session.get();
    bool open = true;
    std::vector<std::string> const pictures =
        test::runScriptScene(*device, scene, runner, probe, "set_queue", 400, [&] {
            scene.ui.currentScreen = ScreenId::SetQueue;
            // Once draw returns false the window is not drawn again, and open stays false for the
            // check after the scene.
            if (open) open = window.draw(scene.ui);
        });
    // The scene holds a plain pointer to the session, which the test goes on using to save the
    // game.
    scene.ui.session = nullptr;
    script::setItemRecording(false);
    // The SDL3 backend keeps its data in the ImGui context, so it is shut down while the context
    // it was started in is still there.
    ImGui_ImplSDL3_Shutdown();
    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"queued"}));
    EXPECT_TRUE(open);
    EXPECT_TRUE(window.pendingMessages().empty());

    // Writing the game and reading it back shows that the queue reached the saved state and not
    // just the window.
    std::filesystem::path const path = user.path() / "queued.gam";
    auto const saved = session->saveGame(path, "Queued");
    ASSERT_TRUE(saved.ok()) << saved.error();
    auto const loaded = game::loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::Colony const* const kept = loaded.value().state.findColony(home);
    ASSERT_NE(kept, nullptr);
    // Three were queued and one was removed. This has to stop the test on failure, since both
    // entries are read by index next.
    ASSERT_EQ(kept->queue.items.size(), 2U);
    EXPECT_EQ(queueItemLabel(rules, loaded.value().state, kept->queue.items[0]), facilityLabel);
    EXPECT_EQ(queueItemLabel(rules, loaded.value().state, kept->queue.items[1]), shipLabel);
}

}  // namespace
}  // namespace vastrel::client::classic
