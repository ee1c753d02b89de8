// The Empire Setup dialog on a Dear ImGui context without a window: a
// password typed into its field is neither recorded for scripts nor left
// behind in Dear ImGui's copies once the dialog is cancelled.
#include "client/classic/front/empire_setup_dialog.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/new_game/empire_edit.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include "client/classic/setup_fixture.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// Draws the dialog frame by frame and feeds it mouse and keyboard events through Dear ImGui's own
// input queue. Item recording is switched on for the whole process, so the destructor switches it
// off; the context, a member, still exists at that moment.
class EmpireSetupFrames : public ::testing::Test {
protected:
    EmpireSetupFrames() {
        // No platform backend is there to report a size. The context can be used here because
        // members are built before the constructor's body runs.
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
    }
    ~EmpireSetupFrames() override { script::setItemRecording(false); }

    EmpireSetupOutcome frame(EmpireSetupDialog& dialog) {
        ImGui::NewFrame();
        MenuContext menu;
        menu.rules = rules;
        menu.seed = 77;
        EmpireSetupOutcome const outcome = dialog.draw(menu);
        ImGui::Render();
        // Comes after the drawing, so that item() and the recorded list show the frame just
        // finished.
        script::beginItemFrame();
        return outcome;
    }

    static script::UiItem const* item(std::string_view text) {
        return vastrel::testing::recordedItem(text);
    }

    // Pressed in one frame and let go in the next; what the last frame
    // returned.
    EmpireSetupOutcome click(EmpireSetupDialog& dialog, std::string_view text) {
        // Points into the recorded list, so the position is read before the next frame is drawn.
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << text;
        if (found == nullptr) return EmpireSetupOutcome::Open;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        // One frame with the mouse resting on the item before the button goes down, so that the
        // press meets an item already hovered.
        frame(dialog);
        io.AddMouseButtonEvent(0, true);
        EmpireSetupOutcome const pressed = frame(dialog);
        io.AddMouseButtonEvent(0, false);
        // If the press already closed the dialog, it is not drawn again and that outcome is
        // returned.
        EmpireSetupOutcome const released = pressed != EmpireSetupOutcome::Open ? pressed : frame(dialog);
        return released;
    }

    // Searches the whole buffer by its length and does not stop at a zero byte, so a password left
    // behind the end of a shortened text is found too.
    static bool anywhere(ImVector<char> const& bytes, std::string_view text) {
        return std::string_view(bytes.Data, static_cast<std::size_t>(bytes.Size)).find(text) != std::string_view::npos;
    }

    script::test::HeadlessImGui imgui;
    std::shared_ptr<game::Rules const> rules = testing::sampleRulesWithMods({});
};

TEST_F(EmpireSetupFrames, ATypedPasswordIsNeitherRecordedNorLeftBehind) {
    EmpireEdit edit = newEmpireEdit(*rules, nullptr);
    edit.setup.password = "(an old check)";
    EmpireSetupDialog dialog(rules, edit, 2000, false, 5);
    frame(dialog);
    click(dialog, "##password");
    ImGui::GetIO().AddInputCharactersUTF8("hunter2");
    // Two frames, to let the queued characters reach the field and the dialog.
    frame(dialog);
    frame(dialog);
    EXPECT_EQ(dialog.typedPassword, "hunter2");
    // Scripts can read these texts, so the typed password may not appear in any of them.
    for (script::UiItem const& shown : script::recordedItems()) {
        EXPECT_EQ(shown.text.find("hunter2"), std::string::npos) << shown.text;
    }
    // A reference to the context's live state, so the checks after Cancel read the buffers as they
    // are then.
    ImGuiInputTextState const& state = ImGui::GetCurrentContext()->InputTextState;
    // Without this the checks below could pass just because the password had never been in the
    // buffer.
    ASSERT_TRUE(anywhere(state.TextA, "hunter2"));  // Dear ImGui's copy while it edits

    EXPECT_EQ(click(dialog, "Cancel"), EmpireSetupOutcome::Cancelled);
    EXPECT_TRUE(dialog.typedPassword.empty());
    EXPECT_FALSE(anywhere(state.TextA, "hunter2"));
    // The text kept for undoing an edit is a second copy and has to be wiped separately.
    EXPECT_FALSE(anywhere(state.TextToRevertTo, "hunter2"));
    EXPECT_EQ(dialog.edit.setup.password, "(an old check)");
}

}  // namespace
}  // namespace vastrel::client::classic
