// The yes/no question box the in-game windows open by popup id.

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <cfloat>

namespace vastrel::client::classic {
namespace {

constexpr float kBoxWidth = 340;
constexpr float kButtonHeight = 26;

}  // namespace

// Gives nullopt while the popup is closed or unanswered, and the answer in the frame it is given,
// which also closes the popup. The popup has to be opened under the same id.
std::optional<bool> UiContext::yesNoBox(char const* id, std::string_view text) {
    // openBox logged the question already.
    if (takeSuppressedBox(id)) return false;
    Painter const placed = painter();
    float const s = placed.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImGui::SetNextWindowPos(placed.toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Appearing,
                            ImVec2(0.5F, 0.5F));
    // Equal minimum and maximum widths fix the width, while the height follows the wrapped text.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kBoxWidth * s, 0), ImVec2(kBoxWidth * s, FLT_MAX));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings;
    // EndPopup may only be called when this returned true, hence the return before any drawing.
    if (!ImGui::BeginPopupModal(id, nullptr, flags)) return std::nullopt;
    ImGui::PushTextWrapPos(0.0F);
    // Both ends are passed because a string_view need not end in a null character.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    script::recordLastItem(text);
    ImGui::Spacing();
    std::optional<bool> const answer = yesNoButtons(kButtonHeight * s);
    if (answer) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return answer;
}

}  // namespace vastrel::client::classic
