#include "client/classic/kit/escape_keys.h"

#include <imgui_internal.h>

namespace vastrel::client::classic {

namespace {

// The Dear ImGui context and frame whose Escape was spent. Main thread
// only, as the rest of the kit.
ImGuiContext const* spentContext = nullptr;
int spentFrame = -1;

bool spent() { return spentContext == ImGui::GetCurrentContext() && spentFrame == ImGui::GetFrameCount(); }

}  // namespace

bool escapePressed() { return ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !spent(); }

void spendEscape() {
    spentContext = ImGui::GetCurrentContext();
    spentFrame = ImGui::GetFrameCount();
}

bool escapeWithNoActiveItem() {
    // A field that took this Escape to end its edit is no longer active
    // when later widgets ask, so the previous frame's active item counts.
    return escapePressed() && !ImGui::IsAnyItemActive() && ImGui::GetCurrentContext()->ActiveIdPreviousFrame == 0;
}

bool cancelKeyPressed() {
    return escapeWithNoActiveItem() &&
           !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

}  // namespace vastrel::client::classic
