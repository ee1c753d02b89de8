/*
 * Overwrites and frees the text buffers Dear ImGui holds for one field, after releasing the
 * keyboard.
 */
#include "client/classic/secret_field.h"

#include "net/secrets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <span>

namespace vastrel::client::classic {

void wipeTextFieldCopies(unsigned fieldId) noexcept {
    ImGuiContext* const context = ImGui::GetCurrentContext();
    if (context == nullptr || fieldId == 0 || context->InputTextState.ID != fieldId) return;
    if (context->ActiveId == fieldId) ImGui::ClearActiveID();
    ImGuiInputTextState& state = context->InputTextState;
    for (ImVector<char>* copy : {&state.TextA, &state.TextToRevertTo, &state.CallbackTextBackup}) {
        // Overwriting must come before ClearFreeMemory, since freed memory keeps its contents.
        net::wipe(std::span<char>(copy->Data, static_cast<std::size_t>(copy->Size)));
    }
    state.ClearFreeMemory();
    state.TextLen = 0;
    // With the id cleared, a repeated call returns at the first check.
    state.ID = 0;
}

}  // namespace vastrel::client::classic
