// The two list pickers on a Dear ImGui context without a window, over a
// small game of the sample data set: the rows they show, what a click, the
// Cancel button and Escape answer, and that the popup closes with them.

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/pickers.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/rules/rules.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// In Dear ImGui only the part from ### on makes the ID, so "Select Component Group" is the visible
// title. The same string goes to OpenPopup and to the picker: if the two differed after ###, the
// popup opened would not be the one the picker draws.
constexpr char const* kGroups = "Select Component Group###componentgroup";
constexpr char const* kMounts = "Select Weapon Mount###weaponmount";

class Pickers : public ::testing::Test {
protected:
    // The members declared below are built before this body runs. GetIO needs a current context,
    // so the headless one has to stay a member and cannot be set up later than here.
    Pickers() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        ui.session = session.get();
    }
    // The switch belongs to the script module, not to the fixture, so it would stay on for later
    // tests if it were not turned off here.
    ~Pickers() override { script::setItemRecording(false); }

    // One frame; the popup is opened in it when asked.
    PickResult frame(std::function<PickResult()> const& picker, char const* open = nullptr) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(1024, 768));
        ImGui::Begin("Host", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        // Popup IDs depend on the window they are opened in, so the popup is opened between Begin
        // and End of the same host window in which the picker then draws it.
        if (open != nullptr) ImGui::OpenPopup(open);
        PickResult const result = picker();
        ImGui::End();
        ImGui::Render();
        // Comes after Render, so that a test looking up items between two frames finds those of
        // the frame just drawn.
        script::beginItemFrame();
        return result;
    }
    // The answers of the frames of a press and release at the point.
    std::vector<PickResult> click(ImVec2 at, std::function<PickResult()> const& picker) {
        // Input events are queued and take effect at the next NewFrame. The pointer therefore gets
        // a frame of its own to hover the item before the press, and press and release each get
        // one too. The answer may come in any of the three, so all are returned.
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        std::vector<PickResult> results{frame(picker)};
        io.AddMouseButtonEvent(0, true);
        results.push_back(frame(picker));
        io.AddMouseButtonEvent(0, false);
        results.push_back(frame(picker));
        return results;
    }
    [[nodiscard]] static script::UiItem const* item(std::string_view text) {
        return vastrel::testing::recordedItem(text);
    }
    [[nodiscard]] static ImVec2 centreOf(std::string_view text) {
        script::UiItem const* const found = item(text);
        // A missing item is reported but does not end the test, since a fatal assertion needs a
        // void function. The point then falls back to 0, 0 instead of reading through null.
        EXPECT_NE(found, nullptr) << "no item " << text;
        if (found == nullptr) return {};
        return ImVec2((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
    }
    // Frames in which the popup just stays open answer an empty result and are skipped. If no
    // frame closed or chose, the empty result makes the caller's comparison fail.
    [[nodiscard]] static PickResult chosenAmong(std::vector<PickResult> const& results) {
        for (PickResult const& each : results)
            if (each.closed || each.chosen) return each;
        return {};
    }

    // Members are destroyed in reverse order: the UiContext goes before the session it points to,
    // and both go before the context.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
};

TEST_F(Pickers, ANameRowClickedIsChosenAndClosesThePopup) {
    std::vector<std::string> const groups{"All", "Armor", "Weapons"};
    auto const picker = [&] { return namePicker(ui, kGroups, groups); };
    EXPECT_EQ(frame(picker, kGroups), PickResult{});
    // Dear ImGui settles a new window's size and place over its first frames, so the rectangles to
    // click are taken after a second one.
    frame(picker);
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_NE(item(groups[i] + "##row" + std::to_string(i)), nullptr) << groups[i];
    EXPECT_NE(item("Cancel"), nullptr);
    EXPECT_EQ(chosenAmong(click(centreOf("Armor##row1"), picker)), (PickResult{true, 1, true}));
    // The frame of the click may still have drawn the rows; only the next one shows that the popup
    // is gone.
    frame(picker);
    EXPECT_EQ(item("Armor##row1"), nullptr);
}

TEST_F(Pickers, CancelAndEscapeCloseWithoutAChoice) {
    std::vector<std::string> const groups{"All"};
    auto const picker = [&] { return namePicker(ui, kGroups, groups); };
    frame(picker, kGroups);
    frame(picker);
    // Row -1 sets a cancelled popup apart from a choice of row 0.
    EXPECT_EQ(chosenAmong(click(centreOf("Cancel"), picker)), (PickResult{true, -1, false}));
    frame(picker);
    EXPECT_EQ(item("All##row0"), nullptr);

    frame(picker, kGroups);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
    // The answer must come in the frame of the key press itself. The release gets a frame of its
    // own, and only then are the results compared.
    PickResult const escaped = frame(picker);
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
    frame(picker);
    EXPECT_EQ(escaped, (PickResult{true, -1, false}));
    EXPECT_EQ(item("All##row0"), nullptr);
}

TEST_F(Pickers, TheMountRowsStartWithNormalMountAndShowTheCurrentOne) {
    game::Rules const& rules = *session->rules;
    ASSERT_GE(rules.mounts.size(), 2U) << "the sample data set has mounts";
    std::vector<std::uint32_t> const mounts{0, 1};
    // The lambda holds this by reference, so setting it to 1 further down changes what the next
    // frames pass to the picker.
    std::int32_t current = -1;
    auto const picker = [&] { return mountPicker(ui, kMounts, mounts, current); };
    frame(picker, kMounts);
    frame(picker);
    // Row 0 is Normal Mount, so a mount sits one row below its place in the list: mounts[0] is on
    // row 1 and mounts[1] on row 2. The picker answers the row, not the mount's index, hence the 2
    // expected for the second mount.
    std::string const first = rules.mounts[0].longName + "##mount1";
    std::string const second = rules.mounts[1].longName + "##mount2";
    ASSERT_NE(item("Normal Mount##mount0"), nullptr);
    ASSERT_NE(item(first), nullptr);
    ASSERT_NE(item(second), nullptr);
    EXPECT_EQ(chosenAmong(click(centreOf(second), picker)), (PickResult{true, 2, true}));
    frame(picker);
    EXPECT_EQ(item(second), nullptr);

    current = 1;  // a current mount is drawn selected; picking Normal Mount answers row 0
    frame(picker, kMounts);
    frame(picker);
    EXPECT_EQ(chosenAmong(click(centreOf("Normal Mount##mount0"), picker)), (PickResult{true, 0, true}));
}

}  // namespace
}  // namespace vastrel::client::classic
