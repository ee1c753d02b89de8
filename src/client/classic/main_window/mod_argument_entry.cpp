// The entry a mod order's number or text argument is typed into. No range
// is held while typing: the check of the finished answers refuses a number
// outside it, with the sentence the player then sees.
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace vastrel::client::classic {
namespace {

constexpr float kInputWidth = 220;
constexpr std::size_t kMaxTextBytes = 1023;

}  // namespace

void MainWindow::drawModArgumentEntry(UiContext& ui) {
    if (!modEntry) return;
    std::string const name = modEntry->title + "##modprompt";
    Dialog dialog(ui, name.c_str(), DialogSize::Small, 0);
    if (!dialog.visible) return;
    if (!ui.behindTopWindow) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ui.coverWindow();
    dialog.content();
    float const u = ui.uiScale();
    ImGui::TextUnformatted(modEntry->prompt.c_str());
    if (modEntry->focus) {
        ImGui::SetKeyboardFocusHere();
        modEntry->focus = false;
    }
    ImGui::SetNextItemWidth(kInputWidth * u);
    // The input takes each edit as it is typed, so that OK finds it too;
    // Enter in it leaves it, and that is the entry's own confirmation.
    if (modEntry->number) {
        ImGui::InputScalar("##modnumber", ImGuiDataType_S64, &modEntry->value, nullptr, nullptr, "%lld");
    } else {
        std::array<char, kMaxTextBytes + 1> buffer{};
        std::size_t const length = std::min(modEntry->text.size(), kMaxTextBytes);
        std::memcpy(buffer.data(), modEntry->text.data(), length);
        ImGui::InputText("##modtext", buffer.data(), buffer.size());
        modEntry->text = buffer.data();
    }
    bool const entered = ImGui::IsItemDeactivated() && (ImGui::IsKeyPressed(ImGuiKey_Enter, false) ||
                                                         ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false));
    bool const ok = classicButton(dialog.painter, "OK", ImVec2(100, 26));
    ImGui::SameLine();
    bool const cancel = classicButton(dialog.painter, "Cancel", ImVec2(100, 26));

    // Cancel and Escape come first: a player backing out gives no order.
    if (cancel || (!ui.behindTopWindow && ImGui::IsKeyPressed(ImGuiKey_Escape, false))) {
        playKitSound("close");
        modEntry.reset();
        pendingModOrder.reset();
        return;
    }
    if (!ok && !entered) return;
    ModArgumentEntry const answered = std::move(*modEntry);
    modEntry.reset();
    using ::vastrel::script::Value;
    answerModArgument(ui, answered.number ? Value(answered.value) : Value(answered.text));
}

}  // namespace vastrel::client::classic
