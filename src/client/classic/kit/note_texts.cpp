/*
 * Writes grey, wrapped and bulleted notes, with each style push matched by a pop so that later
 * items keep their own look.
 */
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/small_widgets.h"

#include <imgui.h>

namespace vastrel::client::classic {

void greyText(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
    // The end pointer is passed because a string_view need not end in a zero byte.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

void greyWrappedText(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
    // Position 0 wraps at the right edge of the content region.
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void bulletText(std::string_view text, ImU32 colour) {
    ImGui::Bullet();
    ImGui::SameLine();
    // Colour 0 keeps the current text colour; the pop below must test the same condition.
    if (colour != 0) ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    if (colour != 0) ImGui::PopStyleColor();
}

}  // namespace vastrel::client::classic
