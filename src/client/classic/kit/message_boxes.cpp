/*
 * Opens popups or, in no-box mode, logs them and remembers their ids, and turns buttons and keys
 * into answers. An id noted by openBox stays in one shared list until takeSuppressedBox removes
 * it. The key functions return nothing, or false for confirmKeys, when no answer came this frame.
 */
#include "client/classic/kit/message_boxes.h"

#include "client/app/no_boxes.h"
#include "core/log.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace vastrel::client::classic {
namespace {

std::vector<ImGuiID>& suppressedBoxes() {
    static std::vector<ImGuiID> ids;
    return ids;
}

bool pressed(ImGuiKey key) { return ImGui::IsKeyPressed(key, false); }

bool enterPressed() { return pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeypadEnter); }

}  // namespace

void logNoBox(std::string_view title, std::string_view text) {
    std::string_view const separator = !title.empty() && !text.empty() ? ": " : "";
    core::logInfo("No box (-nd): {}{}{}", title, separator, text);
}

void openBox(char const* id) {
    if (!noBoxes()) {
        ImGui::OpenPopup(id);
        return;
    }
    logNoBox("", id);
    // GetID hashes the name with the current id stack, so takeSuppressedBox finds it only when
    // called under the same stack.
    suppressedBoxes().push_back(ImGui::GetID(id));
}

bool takeSuppressedBox(char const* id) {
    std::vector<ImGuiID>& ids = suppressedBoxes();
    auto const found = std::find(ids.begin(), ids.end(), ImGui::GetID(id));
    if (found == ids.end()) return false;
    // One entry goes per call, so a box suppressed twice is also taken twice.
    ids.erase(found);
    return true;
}

std::optional<bool> yesNoKeys() {
    if (ImGui::IsWindowAppearing() || ImGui::GetIO().WantTextInput) return std::nullopt;
    if (pressed(ImGuiKey_Y)) return true;
    if (pressed(ImGuiKey_N) || pressed(ImGuiKey_Escape) || enterPressed()) return false;
    return std::nullopt;
}

std::optional<bool> yesNoButtons(float height) {
    // The gap is taken off before halving: 208 points with a spacing of 8 give two buttons of 100.
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    ImVec2 const button((ImGui::GetContentRegionAvail().x - spacing) / 2, height);
    bool const yes = ImGui::Button("Yes", button);
    ImGui::SameLine();
    // Both buttons are submitted before either result is tested, so "No" is still drawn in the
    // frame "Yes" is clicked.
    bool const no = ImGui::Button("No", button);
    if (no) return false;
    if (yes) return true;
    return yesNoKeys();
}

bool confirmKeys() {
    if (ImGui::IsWindowAppearing() || ImGui::GetIO().WantTextInput) return false;
    return pressed(ImGuiKey_Escape) || enterPressed();
}

std::optional<bool> choiceKeys() {
    if (ImGui::IsWindowAppearing()) return std::nullopt;
    if (pressed(ImGuiKey_T)) return true;
    if (pressed(ImGuiKey_S)) return false;
    return std::nullopt;
}

}  // namespace vastrel::client::classic
