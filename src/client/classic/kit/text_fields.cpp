#include "client/classic/kit/small_widgets.h"

#include "net/secrets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The field edits a zero-filled copy with room for `maxLength` characters,
// or for the whole string when it is longer; Dear ImGui is told the copy's
// real size, so it never writes past it, and the string changes only when
// the text was edited.
template <typename Edit>
bool editString(std::string& value, std::size_t maxLength, Edit edit) {
    std::vector<char> buffer(std::max(maxLength, value.size()) + 1, '\0');
    std::memcpy(buffer.data(), value.data(), value.size());
    bool const result = edit(buffer.data(), buffer.size());
    std::size_t const length = std::strlen(buffer.data());
    if (std::string_view(buffer.data(), length) != value) value.assign(buffer.data(), length);
    // The copy may have held a secret typed into a hidden field.
    net::wipe(std::span<char>(buffer));
    return result;
}

}  // namespace

void forgetTextField(ImGuiID id) noexcept {
    ImGuiContext* const context = ImGui::GetCurrentContext();
    if (context == nullptr || id == 0 || context->InputTextState.ID != id) return;
    if (context->ActiveId == id) ImGui::ClearActiveID();
    ImGuiInputTextState& state = context->InputTextState;
    for (ImVector<char>* copy : {&state.TextA, &state.TextToRevertTo, &state.CallbackTextBackup}) {
        net::wipe(std::span<char>(copy->Data, static_cast<std::size_t>(copy->Size)));
    }
    state.ClearFreeMemory();
    state.TextLen = 0;
    state.ID = 0;
}

bool inputString(char const* label, std::string& value, std::size_t maxLength, ImGuiInputTextFlags flags) {
    return editString(value, maxLength,
                      [&](char* text, std::size_t size) { return ImGui::InputText(label, text, size, flags); });
}

bool inputStringMultiline(char const* label, std::string& value, ImVec2 size, std::size_t maxLength) {
    return editString(value, maxLength, [&](char* text, std::size_t room) {
        return ImGui::InputTextMultiline(label, text, room, size);
    });
}

}  // namespace vastrel::client::classic
