// The Construction Queues window in a real window, driven by an input
// script as a player would: two queues tagged, Multi-Add opens the Set
// Construction Queue window on them, a ship is added and the window closed;
// back in the list the report line and both queues show the ship, and the
// picture is held against the stored one.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/classic/windows/colony/multi_add.h"
#include "client/classic/windows/colony/queues_screen.h"
#include "client/classic/windows/parts/construction_choices.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/gfx/imgui_scene.h"
#include "client/sample_game.h"
#include "client/script/ui_items.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"
#include "support/test_files.h"
#include "yard_ship.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::kSceneHeight;
using test::kSceneWidth;

using QueuesScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Input scripts click without modifiers: the player's Shift is held while
// the pointer is over a row of the list, as it is when tagging.
bool pointerOverRow() {
    ImVec2 const pointer = ImGui::GetIO().MousePos;
    // List rows are recognised by the ##q in their labels. The test asks before it draws the
    // frame's windows, so the answer rests on items recorded earlier, not on this frame's rows.
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.find("##q") != std::string::npos && item.rect.contains(pointer.x, pointer.y)) return true;
    }
    return false;
}

TEST_F(QueuesScene, TwoTaggedQueuesGetTheShipMultiAddAdds) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::Rules const& rules = *testing::sharedSampleRules();
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    // With nothing queued at home, the one item found at the end can only be the added ship.
    state.findColony(home)->queue.items.clear();
    std::int32_t const yardDesign = testing::addYardDesign(rules, state, human);
    game::VehicleId const yard =
        testing::addYardShip(rules, state, human, yardDesign, state.findObject(home)->location(), "Yard One");
    QueueRef const homeRef{home, game::VehicleId::none()};
    QueueRef const yardRef{game::ObjectId::none(), yard};
    // A planet's row id is twice its number and a vehicle's twice its number plus one, so planet 5
    // gets 10 and vehicle 5 gets 11 and the two never clash.
    std::string const homeLabel = state.findObject(home)->name + "##q" + std::to_string(home.value * 2);
    std::string const yardLabel = "Yard One##q" + std::to_string(yard.value * 2 + 1);
    std::vector<QueueRef> const both{homeRef, yardRef};
    // The script clicks whichever ship comes first for the two queues together, so no design name
    // is fixed here. It is worked out before the state moves into the session.
    std::vector<AvailableRow> const ships =
        availableRows(rules, state, human, QueueRef{}, ChoiceTab::Ships, false, game::Resources{}, both);
    ASSERT_FALSE(ships.empty());
    std::string const shipLabel = ships.front().label;

    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    // The tags and the report live outside the session, so leftovers of an earlier test have to go
    // first.
    multiAddQueues().clear();
    multiAddReport() = MultiAddReport{};

    QueuesScreen queues{ScreenArgs{}};
    // The window above the list, or null. It is declared outside the frame function because it has
    // to last from one frame to the next.
    std::unique_ptr<Screen> top;
    bool open = true;
    std::string const text = "wait 3\n"
                             "click item \"" + homeLabel + "\"\n"
                             "wait 2\n"
                             "click item \"" + yardLabel + "\"\n"
                             "wait 2\n"
                             "click item Multi-Add\n"
                             "wait 3\n"
                             "click item \"" + shipLabel + "\"\n"
                             "wait 2\n"
                             "key Escape\n"
                             "wait 3\n"
                             "screenshot multiadd\n";
    testing::ScriptRun const run = testing::runWindowScript(*device, text, "queues", session.get(), 600, [&](UiContext& ui) {
        // The opener just stores the new window. The check on top further down then draws it in
        // the same frame, above the list.
        ui.opener = [&top](ScreenId id, ScreenArgs args) { top = makeScreen(id, std::move(args)); };
        // Sent each frame with either value, so Shift is released again as soon as the pointer
        // leaves the rows or a window lies on top. The clicks on Multi-Add and on the ship are
        // therefore plain ones.
        ImGui::GetIO().AddKeyEvent(ImGuiMod_Shift, top == nullptr && pointerOverRow());
        ui.currentScreen = ScreenId::Queues;
        // Set while the list draws and cleared before the upper window does, so only the list
        // counts as lying behind.
        ui.behindTopWindow = top != nullptr;
        if (open) open = queues.draw(ui);
        ui.behindTopWindow = false;
        if (top) {
            ui.currentScreen = ScreenId::SetQueue;
            if (!top->draw(ui)) top.reset();
        }
    });
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"multiadd"}));
    // Still true, while top is null again: Escape closed the upper window and not the list beneath
    // it.
    EXPECT_TRUE(open);
    EXPECT_EQ(top, nullptr);
    // Multi-Add leaves the rows tagged, in the order in which they were clicked.
    EXPECT_EQ(queues.taggedQueues(), both);
    EXPECT_EQ(queues.statusText().text, "Added 1 item to 2 queues.");
    EXPECT_FALSE(queues.statusText().error);
    for (QueueRef const& ref : both) {
        game::ConstructionQueue const* const queue = findQueue(session->state, human, ref);
        ASSERT_NE(queue, nullptr);
        ASSERT_EQ(queue->items.size(), 1U);
        EXPECT_EQ(queueItemLabel(rules, session->state, queue->items[0]), shipLabel);
    }
}

}  // namespace
}  // namespace vastrel::client::classic
