/*
 * Draws coloured, wrapped text lines for the Mods screens and records each where it was drawn.
 */
#include "mods_screen_lines.h"

#include "client/script/ui_items.h"

namespace vastrel::client::classic {

void modsLine(std::string_view text, ImU32 colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // Must follow the text directly: the rectangle is that of the last item, which headedLine's
    // callers rely on too.
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

void headedLine(std::string_view heading, ImU32 headingColour, std::string_view text, ImU32 colour) {
    modsLine(heading, headingColour);
    ImGui::SameLine();
    modsLine(text, colour);
}

void spacingLine() { ImGui::Dummy(ImVec2(0, ImGui::GetTextLineHeight())); }

}  // namespace vastrel::client::classic
