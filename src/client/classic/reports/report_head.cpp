/*
 * Draws the heading on one line, emblem first and then name, and hands a right click on a linked
 * emblem back to the caller.
 */
#include "client/classic/reports/report_head.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <imgui.h>

namespace vastrel::client::classic {

bool drawReportHead(UiContext& ui, ReportHead const& head, std::string_view name) {
    bool rightClicked = false;
    bool const shown = !head.emblem.empty();
    if (shown || head.keepPlace) {
        ui.image(head.emblem, ImVec2(26, 18));
        // Both calls inside refer to the last item submitted, so they must stay between image()
        // and the name's text.
        if (shown && head.linked) {
            script::recordLastItem("report:flag");
            rightClicked = ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right);
        }
        ImGui::SameLine();
    }
    ImGui::PushFont(ui.fonts != nullptr ? ui.fonts->button : nullptr, 17 * ui.uiScale());
    ImGui::TextUnformatted(name.data(), name.data() + name.size());
    ImGui::PopFont();
    return rightClicked;
}

}  // namespace vastrel::client::classic
