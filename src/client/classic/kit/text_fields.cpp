#include "client/classic/kit/small_widgets.h"

#include "client/classic/kit/fitted_text.h"
#include "net/secrets.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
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

bool inputTextFitted(char const* label, char* text, std::size_t size, ImGuiInputTextFlags flags) {
    std::string_view const value(text, strnlen(text, size));
    ImGuiStyle const& style = ImGui::GetStyle();
    float const box = ImGui::CalcItemWidth();
    float const room = box - 2 * style.FramePadding.x;
    bool const secret = (flags & ImGuiInputTextFlags_Password) != 0;
    bool const edited = ImGui::GetActiveID() == ImGui::GetID(label);
    if (secret || edited || ImGui::CalcTextSize(value.data(), value.data() + value.size()).x <= room) {
        return ImGui::InputText(label, text, size, flags);
    }
    // The field draws its frame and takes the clicks; its own text and label
    // are drawn here, since Dear ImGui would cut the text without a mark.
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0, 0, 0, 0));
    bool const changed = ImGui::InputText(label, text, size, flags);
    ImGui::PopStyleColor();
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const frameMax(min.x + box, min.y + ImGui::GetFrameHeight());
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImU32 const colour = ImGui::GetColorU32(ImGuiCol_Text);
    float const fontSize = ImGui::GetFontSize();
    FitResult const fit = fitText(nullptr, fontSize, fontSize, 1, value, room);
    ImVec2 const inside(min.x + style.FramePadding.x, min.y + style.FramePadding.y);
    list->AddText(inside, colour, fit.text.data(), fit.text.data() + fit.text.size());
    char const* const labelEnd = ImGui::FindRenderedTextEnd(label);
    if (labelEnd != label) {
        list->AddText(ImVec2(frameMax.x + style.ItemInnerSpacing.x, inside.y), colour, label, labelEnd);
    }
    tooltipIfShortened(list, min, frameMax, fit.text, value);
    return changed;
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
