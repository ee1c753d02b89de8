/*
 * Draws small pieces of the settings pages straight into the current Dear ImGui window, several of
 * them acting on the item drawn last, so the order of calls matters.
 */
#include "client/settings_pages/settings_page_parts.h"

#include "client/script/ui_items.h"
#include "client/settings/settings.h"

#include <algorithm>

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

float wrapAt(float width) { return ImGui::GetCursorPosX() + std::min(width, ImGui::GetContentRegionAvail().x); }

bool wrappedCheckbox(char const* label, bool& value, float width) {
    // Taken before the box is drawn, so the width counts from the box's left edge: cursor at 20,
    // width 300 and room 200 wrap at 220.
    float const wrap = wrapAt(width);
    ImGui::PushID(label);
    bool changed = ImGui::Checkbox("##box", &value);
    script::recordLastItem(label);
    ImGui::SameLine(0, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::PushTextWrapPos(wrap);
    ImGui::TextUnformatted(label);
    ImGui::PopTextWrapPos();
    // The last item is now the label text, not the box, so one click flips the value only once.
    if (ImGui::IsItemClicked()) {
        value = !value;
        changed = true;
    }
    ImGui::PopID();
    return changed;
}

void saveWhen(bool changed) {
    if (changed) saveSettings();
}

}  // namespace vastrel::client::pages
