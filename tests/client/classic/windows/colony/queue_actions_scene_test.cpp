// The queue-wide actions in a real window, driven by an input script: a
// small button column stands in for the Set Construction Queue window's,
// over the home colony's queue, with the reorder popup, the question before
// another item is built first and the Select Queue Type dialog as its
// members. The script turns Repeat Build on, moves the third item to the
// top and answers Yes, then fills the queue from a built-in type; the
// popup and the dialog are held against stored pictures and the game, saved
// and read back, holds the switch, the order and the new items.
#include "client/classic/windows/window_script.h"

#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/reorder_popup.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/colony/queue_actions.h"
#include "client/classic/windows/colony/queue_dialogs.h"
#include "client/classic/windows/colony/queue_type_choices.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "game/codec/game_state_codec.h"
#include "game/rules/rules.h"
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

using QueueActionsScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Each frame draws the column afresh from the session's state. What lasts between frames is what
// the player has under way: the popup, the question, the order waiting for Yes, and the dialog.
// Commands go out through the status text or a sink made from it, so the test can read the last
// outcome in status.
struct QueueColumn {
    QueueRef ref;
    StatusText status;
    ReorderPopup reorder;
    Confirmation confirm;
    // The popup's answer is a local of one draw call, while Yes comes in a later frame, so the
    // order waits here.
    std::vector<std::size_t> pendingOrder;
    QueueTypeDialog types;

    void draw(UiContext& ui) {
        game::GameState const& state = ui.session->state;
        game::ConstructionQueue const* const queue = findQueue(state, ui.session->empire, ref);
        // Leaving before Begin draws no window and keeps Begin and End paired.
        if (queue == nullptr) return;
        // A copy, because a command sent further down may change the queue in the middle of the
        // frame, while the labels, the size check and the dialog should all go by the same items.
        game::ConstructionQueue const shown = *queue;
        Painter const painter = ui.painter();
        ImGui::SetNextWindowPos(painter.toScreen(30, 30));
        ImGui::SetNextWindowSize(ImVec2(300 * ui.uiScale(), 300 * ui.uiScale()));
        ImGui::Begin("Set Construction Queue", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
        // The checkbox writes to this local alone. The switch changes through the submitted
        // command, so after a refusal the next frame shows the box as it was.
        bool repeat = shown.repeat != 0;
        if (ImGui::Checkbox("Repeat Build", &repeat)) {
            (void)status.submit(ui, flippedFlags(ref, shown, QueueSwitch::Repeat));
        }
        std::vector<std::string> labels;
        for (game::QueueItem const& item : shown.items) labels.push_back(queueItemLabel(*ui.session->rules, state, item));
        ImGui::BeginDisabled(shown.items.size() < 2);
        if (ImGui::Button("Reorder Queue")) reorder.open(labels, "Reorder");
        ImGui::EndDisabled();
        // The ## suffix is not displayed but keeps this button's id apart from the dialog's own
        // Fill Queue##fill, and the script names both in full.
        if (ImGui::Button("Fill Queue##column")) {
            types.selectedType = -1;
            types.open();
        }
        for (std::string const& label : labels) ImGui::TextUnformatted(label.c_str());
        status.print();

        CommandSink const sink = statusSink(ui, status);
        // An order whose length no longer fits is dropped without a message: three indices from
        // the popup over a queue that now holds two items do nothing.
        if (std::optional<std::vector<std::size_t>> const order = reorder.draw(ui);
            order && order->size() == shown.items.size()) {
            game::Empire const& empire = *state.findEmpire(ui.session->empire);
            // Moving the third item to the top gives {2, 0, 1}. Its first index is not 0, so with
            // the setting on nothing is sent yet and the order is put aside.
            if (reorderAsks(*order, empire.interface_settings.confirm_delete_first_queue_item != 0)) {
                pendingOrder = *order;
                confirm.open("Another item will be built first. The progress on the item being built now is lost.",
                             "Move First Queue Item");
            } else {
                (void)reorderQueue(state, ui.session->empire, ref, *order, sink);
            }
        }
        // Drawn in every frame that shows the window, since the question stays open over several.
        // Without a Yes nothing is sent, and the kept order stays until the next question replaces
        // it.
        if (confirm.draw(ui)) (void)reorderQueue(state, ui.session->empire, ref, pendingOrder, sink);
        (void)types.draw(ui, ref, shown, status);
        ImGui::End();
    }
};

// Session and column are taken by reference, so the test can inspect both once the script has
// ended.
testing::ScriptRun runColumn(gfx::Device& device, std::string const& text, ClassicSession& session,
                             QueueColumn& column) {
    return testing::runWindowScript(device, text, "queue_actions", &session, 600,
                                    [&](UiContext& ui) { column.draw(ui); });
}

// Returns the index of the first facility with that name. An unknown name marks the test as failed
// but returns 0, so the run goes on with the first facility; a fatal ASSERT would not compile in a
// function that returns a value.
std::int32_t facilityNamed(game::Rules const& rules, std::string_view name) {
    for (std::size_t i = 0; i < rules.facilities.size(); ++i) {
        if (rules.facilities[i].name == name) return static_cast<std::int32_t>(i);
    }
    ADD_FAILURE() << "no facility " << name;
    return 0;
}

TEST_F(QueueActionsScene, RepeatReorderAndFillAreKeptInTheSavedGame) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::Empire& empire = *state.findEmpire(human);
    empire.research.tech_levels.assign(rules->techAreas.size(), 20);
    // With this off reorderAsks says no, the order is sent at once and the script's click on Yes
    // has no button to hit.
    empire.interface_settings.confirm_delete_first_queue_item = 1;
    game::Colony& colony = *state.findColony(home);
    // Room for the fill type, and three items to reorder.
    while (!colony.facilities.empty() &&
           rules->maxFacilities(state, colony) - static_cast<std::int32_t>(colony.facilities.size()) < 6) {
        // Facilities go from the end until six slots are free: with a maximum of 10 and 8 built,
        // four are dropped. The check for empty ends the loop where the maximum itself is below
        // six.
        colony.facilities.pop_back();
    }
    // A fresh queue also starts with Repeat off; the script's single click would otherwise turn it
    // off instead of on.
    colony.queue = game::ConstructionQueue{};
    std::vector<std::string> const names = {"Mineral Bore I", "Hydroponic Garden I", "Isotope Refinery I"};
    for (std::string const& name : names) {
        game::QueueItem& item = colony.queue.items.emplace_back();
        item.kind = game::kQueueItemFacility;
        item.facility = facilityNamed(*rules, name);
    }
    // The state is moved from here, so state, empire and colony are not to be used below; later
    // checks read session->state.
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), human);
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());

    QueueColumn column;
    column.ref = QueueRef{home, game::VehicleId::none()};
    std::string const builtIn = builtInQueueTypes().at(0).name;
    testing::ScriptRun const run = runColumn(*device,
                                    "wait 3\n"
                                    "click item \"Repeat Build\"\n"
                                    "wait 2\n"
                                    "click item \"Reorder Queue\"\n"
                                    "wait 3\n"
                                    "click item \" 3. " + names[2] + "\"\n"
                                    "wait 1\n"
                                    "click item \"Move To Top\"\n"
                                    "wait 2\n"
                                    "screenshot reorder\n"
                                    "click item OK\n"
                                    "wait 3\n"
                                    "click item Yes\n"
                                    "wait 2\n"
                                    "click item \"Fill Queue##column\"\n"
                                    "wait 3\n"
                                    "click item \"" + builtIn + "##t0\"\n"
                                    "wait 2\n"
                                    "screenshot types\n"
                                    "click item \"Fill Queue##fill\"\n"
                                    "wait 3\n",
                                    *session, column);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"reorder", "types"}));
    EXPECT_FALSE(column.status.error) << column.status.text;

    auto const bytes = game::encodeGameState(session->state);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    auto const saved = game::decodeGameState(bytes.value());
    ASSERT_TRUE(saved.ok()) << saved.error();
    game::ConstructionQueue const& queue = saved.value().findColony(home)->queue;
    EXPECT_EQ(queue.repeat, 1);
    // The three checks below index the items, so a short queue has to stop the test here. A fourth
    // item proves that the fill added something.
    ASSERT_GE(queue.items.size(), 4U);
    EXPECT_EQ(queue.items[0].facility, facilityNamed(*rules, names[2]));
    EXPECT_EQ(queue.items[1].facility, facilityNamed(*rules, names[0]));
    EXPECT_EQ(queue.items[2].facility, facilityNamed(*rules, names[1]));
    // Three items were queued before the fill, so the rest are what it added: a queue of 8 must
    // report 5.
    EXPECT_EQ(column.status.text, addedItemsText(static_cast<std::int32_t>(queue.items.size() - 3)));
}

}  // namespace
}  // namespace vastrel::client::classic
