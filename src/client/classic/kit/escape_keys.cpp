#include "client/classic/kit/escape_keys.h"

#include <imgui_internal.h>

namespace vastrel::client::classic {

bool escapeWithNoActiveItem() {
    // A field that took this Escape to end its edit is no longer active
    // when later widgets ask, so the previous frame's active item counts.
    return ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::IsAnyItemActive() &&
           ImGui::GetCurrentContext()->ActiveIdPreviousFrame == 0;
}

bool cancelKeyPressed() {
    return escapeWithNoActiveItem() &&
           !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

}  // namespace vastrel::client::classic
