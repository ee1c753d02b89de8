/*
 * Holds a refusal or notice for a window and draws it either at a fixed point or in the layout.
 * submit writes the text only when a command fails; drawAt and print read it and take their colour
 * from the same flag.
 */
#include "client/classic/windows/parts/status_text.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"

namespace vastrel::client::classic {
namespace {

ImVec4 const& colourOf(bool error) { return error ? colony_colours::kError : colony_colours::kNotice; }

}  // namespace

void noLongerKnown() {
    ImGui::TextColored(colony_colours::kNotice, "No longer known");
    script::recordLastItem("No longer known");
}

bool StatusText::submit(UiContext& ui, game::cmd::Command const& command) {
    if (ui.session == nullptr) {
        text = "No game is running.";
        error = true;
        return false;
    }
    game::CommandResult const result = ui.session->submit(command);
    // Returns before the text is touched, so an earlier message survives a success.
    if (result.ok) return true;
    text = result.text;
    error = true;
    return false;
}

void StatusText::drawAt(UiContext const& ui, ImVec2 point, float width) const {
    if (text.empty()) return;
    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    // Window position is already in screen units, so only the point is scaled: a window at x 100
    // with scale 2 puts point 10 at 120.
    ImVec2 const at(origin.x + point.x * u, origin.y + point.y * u);
    ImVec2 const end(at.x + width * u, at.y + ImGui::GetTextLineHeightWithSpacing());
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // Intersected with the window's own clip rectangle, so the text also stays inside the window.
    list->PushClipRect(at, end, true);
    list->AddText(at, ImGui::GetColorU32(colourOf(error)), text.data(), text.data() + text.size());
    list->PopClipRect();
}

void StatusText::print() const {
    if (text.empty()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, colourOf(error));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
}

}  // namespace vastrel::client::classic
