/*
 * Puts coloured, wrapped text in the window and tags the rectangle ImGui reports for it, so no
 * other item may come between the two steps.
 */
#include "client/classic/windows/ships/window_lines.h"

#include "client/classic/kit/ui_context.h"

namespace vastrel::client::classic {

void taggedLine(UiContext& ui, std::string_view text, ImVec4 colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ui.tagArea(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

}  // namespace vastrel::client::classic
