// The Set Construction Queue window in a real window, driven by an input
// script as a player would: opened with no builder named, it shows the
// homeworld of a generated game; the script queues two facilities and a
// ship and removes the first item, the picture is held against the stored
// one and the saved game holds the queue the session's commands made.
#include "client/classic/windows/window_script.h"

#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/colony/set_queue_screen.h"
#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/parts/queue_types.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "game/codec/saved_game.h"
#include "support/test_files.h"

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

// The script played over the window as the classic mode draws it.
testing::ScriptRun runWindow(gfx::Device& device, ClassicSession& session, SetQueueScreen& window, bool& open,
                             std::string const& text) {
    // The script helper calls the function for each frame it draws and supplies the context, so
    // the window's kind is set anew every time. Once draw returns false the window is left alone
    // while the script plays on. The window and the flag are references, which lets a test examine
    // both after the run.
    return testing::runWindowScript(device, text, "set_queue", &session, 600, [&](UiContext& ui) {
        ui.currentScreen = ScreenId::SetQueue;
        if (open) open = window.draw(ui);
    });
}

// Prepares the state before a session takes it over, asks the same row functions the window uses
// for the labels to click, plays the script and reads the result back from a saved file.
TEST_F(SetQueueScene, AScriptQueuesTwoFacilitiesAndAShipAndRemovesTheFirst) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    game::Colony& colony = *state.findColony(home);
    // Room for two facilities, an empty queue, the Facilities tab and no
    // question before the first item goes.
    colony.queue.items.clear();
    // Shrinking the list by two frees exactly the room the two clicks on a facility need; the
    // homeworld starts full, and without this its rows would be refused.
    colony.facilities.resize(colony.facilities.size() - 2);
    game::Empire& empire = *state.findEmpire(human);
    empire.interface_settings.set_queue_tab = 1;
    empire.interface_settings.confirm_delete_first_queue_item = 0;
    // The state moves into the session here, so from now on the game is read through
    // session->state.
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    // Redirects the user folder to the temporary one for as long as this object lives. It is
    // declared after the folder and is therefore destroyed before it.
    testing::UserFolderOverride const pointed(user.path());

    game::Rules const& rules = *session->rules;
    AvailableRow const* facility = nullptr;
    // The facility pointer refers into this list, so the list has to stay alive and unchanged
    // until the label has been copied.
    std::vector<AvailableRow> const facilities = availableRows(rules, session->state, human, QueueRef{home, {}},
                                                               ChoiceTab::Facilities, false,
                                                               rules.constructionRate(session->state, human, {home, {}}), {});
    for (AvailableRow const& row : facilities) {
        // Takes the first row the colony can really add, neither refused nor blocked by
        // technology, because a click on any other would not put an item in the queue.
        if (row.refusal.empty() && !row.techBlocked && facility == nullptr) facility = &row;
    }
    ASSERT_NE(facility, nullptr);
    // Just the label of the first row is needed here, so an empty rate is passed in place of the
    // colony's real one.
    std::vector<AvailableRow> const ships = availableRows(rules, session->state, human, QueueRef{home, {}},
                                                          ChoiceTab::Ships, false, game::Resources{}, {});
    ASSERT_FALSE(ships.empty());
    std::string const facilityLabel = facility->label;
    std::string const shipLabel = ships.front().label;

    SetQueueScreen window{ScreenArgs{}};
    // The two facility clicks and the ship make a queue of facility, facility, ship, and the click
    // on its first item removes that one, leaving facility, ship. The waits let the window draw
    // between steps, so that a click finds the rows and tabs the previous one brought up. Labels
    // are quoted because they may contain spaces.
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
    bool open = true;
    testing::ScriptRun const run = runWindow(*device, *session, window, open, text);
    // A script that stops early fails here with its own message, before the queue checks could
    // fail for a less obvious reason.
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"queued"}));
    EXPECT_TRUE(open);
    // Nothing is left to answer: the clicks raised no warning, and with the option off the removal
    // asked no question.
    EXPECT_TRUE(window.pendingMessages().empty());

    // Writing and loading the game shows that the queue lives in the session's state and survives
    // the file format, not just that the window displays it.
    std::filesystem::path const path = user.path() / "queued.gam";
    auto const saved = session->saveGame(path, "Queued");
    ASSERT_TRUE(saved.ok()) << saved.error();
    auto const loaded = game::loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::Colony const* const kept = loaded.value().state.findColony(home);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->queue.items.size(), 2U);
    // The label made from the stored item must equal the one shown in the list of choices, which
    // ties the saved item to the row that was clicked.
    EXPECT_EQ(queueItemLabel(rules, loaded.value().state, kept->queue.items[0]), facilityLabel);
    EXPECT_EQ(queueItemLabel(rules, loaded.value().state, kept->queue.items[1]), shipLabel);
}


// The button column as a player uses it: Repeat Build on, the third item
// moved to the top and the question answered, the queue filled from a
// built-in type; the saved game holds the switch, the order and the items.
TEST_F(SetQueueScene, AScriptRepeatsReordersAndFillsTheQueue) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    game::Colony& colony = *state.findColony(home);
    game::Empire& empire = *state.findEmpire(human);
    empire.interface_settings.set_queue_tab = 1;
    // Switched on here, unlike in the test above, because the reorder replaces the first item and
    // the script has to meet the question and click Yes.
    empire.interface_settings.confirm_delete_first_queue_item = 1;
    // Four free places leave room for the facilities the built-in type adds when the queue is
    // filled.
    colony.facilities.resize(colony.facilities.size() - 4);
    // A fresh queue also drops whatever repeat setting the sample had, so the value checked at the
    // end comes from the script.
    colony.queue = game::ConstructionQueue{};
    // Calling the two designs A and B, the queue is A, B, A.
    for (std::int32_t const design : {empire.designs.at(0), empire.designs.at(1), empire.designs.at(0)}) {
        game::QueueItem& item = colony.queue.items.emplace_back();
        item.kind = game::kQueueItemVehicle;
        item.design = design;
    }
    // The count tells the third item from the first, which has the same design; without it the
    // move to the top could not be recognised afterwards.
    colony.queue.items[2].count = 2;
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    game::Rules const& rules = *session->rules;
    // Read before the script runs, while the item is still third, because the reorder list shows
    // each label behind its position.
    std::string const third = queueItemLabel(rules, session->state, session->state.findColony(home)->queue.items[2]);
    std::string const builtIn = builtInQueueTypes().at(0).name;

    SetQueueScreen window{ScreenArgs{}};
    // Move To Top changes the picker's order, OK hands it over and Yes answers the question about
    // the first item. The second Fill Queue carries a "##fill" suffix: Dear ImGui does not display
    // what follows the two signs but uses it in the id, which separates this button from the one
    // in the column that opened the picker.
    std::string const text = "wait 3\n"
                             "click item \"Repeat Build\"\n"
                             "wait 2\n"
                             "click item \"Reorder Queue\"\n"
                             "wait 3\n"
                             "click item \" 3. " + third + "\"\n"
                             "wait 1\n"
                             "click item \"Move To Top\"\n"
                             "wait 1\n"
                             "click item OK\n"
                             "wait 3\n"
                             "click item Yes\n"
                             "wait 2\n"
                             "click item \"Fill Queue\"\n"
                             "wait 3\n"
                             "click item \"" + builtIn + "\"\n"
                             "wait 2\n"
                             "click item \"Fill Queue##fill\"\n"
                             "wait 3\n"
                             "screenshot filled\n";
    bool open = true;
    testing::ScriptRun const run = runWindow(*device, *session, window, open, text);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"filled"}));
    EXPECT_TRUE(open);
    // Checks the status line as well, since a refused step would not have to stop the script.
    EXPECT_FALSE(window.statusText().error) << window.statusText().text;

    std::filesystem::path const path = user.path() / "filled.gam";
    auto const saved = session->saveGame(path, "Filled");
    ASSERT_TRUE(saved.ok()) << saved.error();
    auto const loaded = game::loadSavedGame(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::Colony const* const kept = loaded.value().state.findColony(home);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->queue.repeat, 1);
    // More than three items means the fill added to the queue and did not replace it.
    ASSERT_GT(kept->queue.items.size(), 3U);
    // Moving the third item up turns A, B, A x2 into A x2, A, B. Slot 0 therefore has count 2 and
    // design A, slot 1 count 1, slot 2 design B, and slot 3 is the first item the fill added.
    EXPECT_EQ(kept->queue.items[0].count, 2);
    EXPECT_EQ(kept->queue.items[0].design, empire.designs.at(0));
    EXPECT_EQ(kept->queue.items[1].count, 1);
    EXPECT_EQ(kept->queue.items[2].design, empire.designs.at(1));
    EXPECT_EQ(kept->queue.items[3].kind, game::kQueueItemFacility);
}

// A row the colony cannot add (its home starts full) answers with a
// warning: one Escape closes the warning and one more the window.
TEST_F(SetQueueScene, AfterARowThatCannotBeAddedEachEscapeClosesWhatShows) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    // The queue is emptied but the facilities keep their full number, so a facility row is refused
    // for lack of room.
    state.findColony(home)->queue.items.clear();
    state.findEmpire(human)->interface_settings.set_queue_tab = 1;
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    game::Rules const& rules = *session->rules;
    std::vector<AvailableRow> const facilities =
        availableRows(rules, session->state, human, QueueRef{home, {}}, ChoiceTab::Facilities, false,
                      rules.constructionRate(session->state, human, {home, {}}), {});
    AvailableRow const* refused = nullptr;
    for (AvailableRow const& row : facilities) {
        // Skips rows blocked by technology, so the refusal comes from the colony itself and the
        // row is one that answers with a warning.
        if (!row.refusal.empty() && !row.techBlocked && refused == nullptr) refused = &row;
    }
    ASSERT_NE(refused, nullptr);

    SetQueueScreen window{ScreenArgs{}};
    bool open = true;
    // These two lists record changes, not frames: a value is added when it differs from the last
    // one, so the result does not depend on how many frames each step takes.
    std::vector<std::size_t> messages;
    std::vector<bool> opened;
    std::string const text = "wait 3\n"
                             "click item \"" + refused->label + "\"\n"
                             "wait 3\n"
                             "key Escape\n"
                             "wait 3\n"
                             "key Escape\n"
                             "wait 3\n";
    testing::ScriptRun const run =
        testing::runWindowScript(*device, text, "set_queue", session.get(), 600, [&](UiContext& ui) {
            // Written out here instead of using runWindow because the lists are filled inside the
            // same function, after each draw. It keeps running once the window has closed, which
            // is how the final false gets recorded.
            ui.currentScreen = ScreenId::SetQueue;
            if (open) open = window.draw(ui);
            if (messages.empty() || messages.back() != window.pendingMessages().size())
                messages.push_back(window.pendingMessages().size());
            if (opened.empty() || opened.back() != open) opened.push_back(open);
        });
    EXPECT_TRUE(run.finished) << run.failure;
    // No message at first, one after the click on the refused row, none after the first Escape.
    EXPECT_EQ(messages, (std::vector<std::size_t>{0, 1, 0}));
    // A single change from open to closed: the window outlasts the warning and goes with the
    // second Escape.
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vastrel::client::classic
