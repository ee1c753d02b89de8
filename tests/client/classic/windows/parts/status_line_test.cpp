// The status line over a session of a small game of the sample data set,
// drawn on a Dear ImGui context without a window: what the session's real
// submit makes of it, and the item it leaves for input scripts.

#include "client/classic/windows/parts/status_line.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/commands/records/orders_commands.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws a status line in an ImGui context without a window and reads back what was recorded. The
// members are built before the constructor's body runs, so the session exists when ui is pointed
// at it.
class StatusLines : public ::testing::Test {
protected:
    StatusLines() {
        script::setItemRecording(true);
        ui.session = session.get();
    }
    // Recording is a switch outside the fixture, so it is turned off again for the tests that
    // follow.
    ~StatusLines() override { script::setItemRecording(false); }

    // The texts of the items one frame's drawing of the line recorded.
    std::vector<std::string> drawn(StatusLine const& line) {
        // The line has to be drawn between Begin and End of a window inside a frame. The recorded
        // items are read after beginItemFrame(), which makes those of the finished frame
        // available.
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        line.draw(ui);
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
        std::vector<std::string> texts;
        for (script::UiItem const& item : script::recordedItems()) {
            // Keeps just the two prefixes a status line records, so an empty result means that it
            // left no item.
            if (item.text.starts_with("status:") || item.text.starts_with("error:")) texts.push_back(item.text);
        }
        return texts;
    }
    // The order list is left at its default, so the vehicle's id decides whether the session
    // accepts the command.
    [[nodiscard]] game::cmd::Command ordersFor(game::VehicleId vehicle) const {
        game::cmd::SetOrders orders;
        orders.vehicle = vehicle;
        return orders;
    }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
};

TEST_F(StatusLines, ASuccessShowsItsTextAndAnEmptyOneLeavesTheLine) {
    game::VehicleId const own = testing::firstVehicleOf(session->state, session->empire);
    StatusLine line;
    EXPECT_TRUE(drawn(line).empty());
    EXPECT_TRUE(line.submit(ui, ordersFor(own), "Orders given."));
    EXPECT_EQ(line.text, "Orders given.");
    EXPECT_FALSE(line.isError);
    EXPECT_EQ(drawn(line), (std::vector<std::string>{"status:Orders given."}));

    // An old error is put in place to show that a success with an empty text changes neither the
    // text nor the error flag. The command itself still counts, which makes two in the turn.
    line.setError("Old refusal");
    EXPECT_TRUE(line.submit(ui, ordersFor(own), ""));
    EXPECT_EQ(line.text, "Old refusal");
    EXPECT_TRUE(line.isError);
    EXPECT_EQ(session->turnCommands.size(), 2U);
}

TEST_F(StatusLines, ARefusalIsTheSessionsTextAsAnErrorEvenWhenEmpty) {
    StatusLine line;
    line.setStatus("Orders given.");
    // No vehicle has this id, so the session refuses. Its wording is not fixed here: the text must
    // not be empty, and the drawn item must repeat it.
    EXPECT_FALSE(line.submit(ui, ordersFor(game::VehicleId{99999}), "Orders given."));
    EXPECT_TRUE(line.isError);
    EXPECT_FALSE(line.text.empty());
    EXPECT_EQ(drawn(line), (std::vector<std::string>{"error:" + line.text}));
    EXPECT_TRUE(session->turnCommands.empty());

    // Unlike an empty success, an empty refusal replaces the old text and sets the flag, although
    // nothing is drawn for it.
    line.show(game::CommandResult::refused(""), "Orders given.");
    EXPECT_TRUE(line.isError);
    EXPECT_TRUE(line.text.empty());
    EXPECT_TRUE(drawn(line).empty());

    // Without a session the submit must fail as an error and not reach for a game.
    EXPECT_FALSE(line.submit(UiContext{}, ordersFor(game::VehicleId{0}), "Orders given."));
    EXPECT_TRUE(line.isError);
}

}  // namespace
}  // namespace vastrel::client::classic
