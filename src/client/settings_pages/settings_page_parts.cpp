#include "client/settings_pages/settings_page_parts.h"

#include "client/script/ui_items.h"
#include "client/settings/settings.h"

namespace vastrel::client::pages {

void sectionHeading(char const* text) {
    ImGui::Spacing();
    colouredText(kHeadingColour, text);
    ImGui::Separator();
}

void colouredText(ImVec4 const& colour, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

void drawNote(std::string_view note) {
    if (note.empty()) return;
    colouredText(kNoteColour, note);
    script::recordLastItem(note);
}

void tooltipOver(char const* text) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", text);
}

void saveWhen(bool changed) {
    if (changed) saveSettings();
}

}  // namespace vastrel::client::pages
