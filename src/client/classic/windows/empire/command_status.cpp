/*
 * Submits one command and keeps its refusal as text, draws outcome texts in colour while recording
 * them for input scripts, and holds the one frame number by which a sector pick is noticed.
 */
#include "client/classic/windows/empire/command_status.h"

#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kRefusalColour(1.0F, 0.45F, 0.40F, 1.0F);
constexpr ImVec4 kSuccessColour(0.45F, 0.85F, 0.45F, 1.0F);
constexpr ImU32 kRefusalLineColour = IM_COL32(255, 128, 115, 255);

}  // namespace

void submitCommand(std::string& status, ClassicSession& session, game::cmd::Command const& command) {
    game::CommandResult result = session.submit(command);
    if (result.ok) {
        status.clear();
    } else {
        status = std::move(result.text);
    }
}

void drawRefusal(std::string const& status) {
    if (status.empty()) return;
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kRefusalLineColour), "%s", status.c_str());
    script::recordLastItem("error:" + status);
}

void drawStatusMessage(StatusMessage const& message) {
    if (message.text.empty()) return;
    ImGui::PushTextWrapPos(0.0F);
    ImGui::PushStyleColor(ImGuiCol_Text, message.isError ? kRefusalColour : kSuccessColour);
    ImGui::TextUnformatted(message.text.data(), message.text.data() + message.text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    script::recordItem((message.isError ? "error:" : "status:") + message.text, ImGui::GetItemRectMin(),
                       ImGui::GetItemRectMax());
}

std::int32_t& waypointPickFrame() noexcept {
    static std::int32_t frame = -10;
    return frame;
}

// A pick at frame 100 counts at frames 100 and 101 and no longer at 102. The start value -10 fails
// even at frame 0, since -10 is less than -1.
bool waypointPickUnderWay(std::int32_t frameCount) noexcept { return waypointPickFrame() >= frameCount - 1; }

}  // namespace vastrel::client::classic
