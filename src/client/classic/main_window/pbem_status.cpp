// The play-by-e-mail bar: before End Turn the game, the turn and where the
// orders will be saved; after it, which file to send to the host; after a
// failed save, why, and that End Turn tries again.
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/net_status.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "core/text_encoding.h"

#include <imgui.h>

#include <filesystem>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kErrorRed{1.0f, 0.5f, 0.4f, 1.0f};

// Passing both ends lets the text lack a terminating zero and keeps percent signs literal. The
// recording must directly follow the text, while it is still the last item.
void coloured(ImVec4 const& colour, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    script::recordLastItem(text);
}

void disabled(std::string_view text) { coloured(ImGui::GetStyle().Colors[ImGuiCol_TextDisabled], text); }

// Tests the window, not the line before it, so the tip appears anywhere over the bar. The "%s"
// keeps a percent sign in a path from being read as a format.
void tooltip(std::string const& text) {
    if (ImGui::IsWindowHovered()) ImGui::SetTooltip("%s", text.c_str());
}

}  // namespace

void drawPbemStatus(UiContext& ui) {
    // The turn is dereferenced further down, so its presence is tested here along with the mode.
    if (ui.session == nullptr || ui.session->mode != SessionMode::PlayByEmail || !ui.session->pbemTurn) return;
    ClassicSession const& session = *ui.session;
    if (beginStatusBar(ui, "##pbemstatus", ui.behindTopWindow)) {
        // A saved path is tested before the error, so the error shows only while no path is set.
        if (!session.ordersPath.empty()) {
            std::filesystem::path const written = core::pathFromUtf8(session.ordersPath);
            // Only raises a flag; the bar is still drawn to its end in this frame.
            if (ImGui::SmallButton("Main Menu")) ui.leaveToMainMenu = true;
            ImGui::SameLine();
            statusLineText(core::format("Send {} to the host.", core::pathToUtf8(written.filename())));
            disabled(core::format("Saved in {}", core::pathToUtf8(written.parent_path())));
            tooltip(session.ordersPath);
        } else if (!session.pbemError.empty()) {
            coloured(kErrorRed, core::format("The orders were not saved: {}", session.pbemError));
            disabled("End Turn tries again.");
        } else {
            std::string line = core::format("Play by e-mail: '{}', turn {}.", session.pbemTurn->header.gameName,
                                            session.pbemTurn->turn);
            if (session.draftCommandCount > 0) {
                line += core::format(" Your saved turn is back ({} orders).", session.draftCommandCount);
            }
            statusLineText(line);
            std::string const folder = core::pathToUtf8(session.pbemTurn->ordersFolder);
            disabled(core::format("End Turn saves your orders in {}", folder));
            tooltip(folder);
        }
    }
    // Called even when beginStatusBar returned false, so it must stay outside the block.
    endStatusBar(ui);
}

}  // namespace vastrel::client::classic
