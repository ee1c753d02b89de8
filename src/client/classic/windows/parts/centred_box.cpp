// The small centred boxes a window without a classic frame asks its
// questions in, one step at a time.

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/popups.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <cfloat>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr float kBoxWidth = 420;

// What the title shows: the part before "###".
std::string_view shownTitle(std::string_view title) {
    // For "Delete?###confirm" the cut is at 7 and "Delete?" is returned; a title without the mark
    // comes back whole. The result is a view into the caller's text.
    std::size_t const cut = title.find("###");
    return cut == std::string_view::npos ? title : title.substr(0, cut);
}

}  // namespace

// True leaves the window open, and the caller must then call ImGui::End; on false it has been
// ended here already.
bool UiContext::beginCentredBox(char const* title) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const width = kBoxWidth * uiScale();
    // The pivot of 0.5 puts the box's middle, not its corner, on the layout's centre, and
    // ImGuiCond_Always repeats that as the height changes.
    ImGui::SetNextWindowPos(painter().toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Always,
                            ImVec2(0.5F, 0.5F));
    // Equal least and greatest widths fix the width, while the height follows the contents.
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, FLT_MAX));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_AlwaysAutoResize |
                                   painter().windowFlags;
    // Dear ImGui wants End even after a Begin that returns false.
    if (!ImGui::Begin(title, nullptr, flags)) {
        ImGui::End();
        return false;
    }
    ImVec2 const pos = ImGui::GetWindowPos();
    ImVec2 const size = ImGui::GetWindowSize();
    tagWindow(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    coverWindow();
    return true;
}

// No value means no answer yet, so the caller asks again on the next frame. With boxes turned off
// the question is logged and answered with no at once.
std::optional<bool> UiContext::centredYesNoBox(char const* title, std::string_view question) {
    if (noBoxes()) {
        logNoBox(shownTitle(title), question);
        return false;
    }
    if (!beginCentredBox(title)) return std::nullopt;
    ImGui::PushTextWrapPos(0.0F);
    // The end is passed because a string_view need not be null-terminated.
    ImGui::TextUnformatted(question.data(), question.data() + question.size());
    ImGui::PopTextWrapPos();
    script::recordLastItem(question);
    ImGui::Spacing();
    std::optional<bool> const answer = yesNoButtons(kPopupButtonHeight * uiScale());
    ImGui::End();
    return answer;
}

}  // namespace vastrel::client::classic
