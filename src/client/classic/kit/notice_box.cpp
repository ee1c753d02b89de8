/*
 * Shows a modal notice with one "OK" button and reports when it is answered. It is called every
 * frame while the notice may be open; a box that openBox suppressed is logged here and counts as
 * answered at once, so callers need no separate path.
 */
#include "client/classic/kit/notice_box.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <cfloat>

namespace vastrel::client::classic {
namespace {

constexpr float kButtonHeight = 26;

}  // namespace

bool noticeBox(UiContext const& ui, char const* id, std::string_view text, float width, bool keyboardNavigation) {
    if (takeSuppressedBox(id)) {
        std::string_view const title(id);
        // Without "##", find returns npos and substr keeps the whole id as the title.
        logNoBox(title.substr(0, title.find("##")), text);
        return true;
    }
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImGui::SetNextWindowPos(painter.toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Appearing,
                            ImVec2(0.5F, 0.5F));
    // Equal minimum and maximum widths fix the width, while the height is left to grow with the
    // wrapped text.
    ImGui::SetNextWindowSizeConstraints(ImVec2(width * s, 0), ImVec2(width * s, FLT_MAX));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   (keyboardNavigation ? ImGuiWindowFlags_None : ImGuiWindowFlags_NoNav);
    // EndPopup may be called only after this returned true, hence the early return.
    if (!ImGui::BeginPopupModal(id, nullptr, flags)) return false;
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    script::recordLastItem(text);
    ImGui::Spacing();
    // The available width comes in points, so it is divided by s to match the classic pixels of
    // kButtonHeight.
    ImVec2 const button(ImGui::GetContentRegionAvail().x / s, kButtonHeight);
    bool const answered = classicButton(painter, "OK", button) || confirmKeys();
    if (answered) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return answered;
}

}  // namespace vastrel::client::classic
