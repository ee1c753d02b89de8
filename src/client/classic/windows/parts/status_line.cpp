/*
 * Passes a window's command to the session and keeps the outcome as one coloured line of text.
 * submit gets a result and gives it to show, which picks setError or setStatus; draw only reads
 * the text and flag they leave behind.
 */
#include "client/classic/windows/parts/status_line.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kRefusalColour(1.0f, 0.45f, 0.40f, 1.0f);
constexpr ImVec4 kSuccessColour(0.45f, 0.95f, 0.55f, 1.0f);

}  // namespace

void StatusLine::setStatus(std::string message) {
    text = std::move(message);
    isError = false;
}

void StatusLine::setError(std::string message) {
    text = std::move(message);
    isError = true;
}

bool StatusLine::submit(UiContext const& ui, game::cmd::Command command, std::string successText) {
    // Without a session a refusal is made on the spot, so both cases reach the player through
    // show.
    game::CommandResult result = ui.session == nullptr
                                     ? game::CommandResult::refused("No game is running.")
                                     : ui.session->submit(command);
    // Read first, because the result is moved away on the next line.
    bool const accepted = result.ok;
    show(std::move(result), std::move(successText));
    return accepted;
}

void StatusLine::show(game::CommandResult result, std::string successText) {
    if (!result.ok) {
        setError(std::move(result.text));
    } else if (!successText.empty()) {
        setStatus(std::move(successText));
    }
}

void StatusLine::draw(UiContext const& /*ui*/) const {
    if (text.empty()) return;
    ImGui::PushTextWrapPos(0.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, isError ? kRefusalColour : kSuccessColour);
    // Drawn unformatted, so a percent sign in a message stays plain text.
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    // The rectangle is that of the last item, so no other item may be drawn between the text and
    // this call.
    script::recordItem((isError ? "error:" : "status:") + text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

}  // namespace vastrel::client::classic
