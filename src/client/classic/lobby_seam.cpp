// The Multiplayer screen's fourth page until the network lobby lands: it
// pumps the session every frame, logs its events, takes the host-key steps,
// sends the player's empire once joined and offers Leave. Slots, options,
// chat and the start of the game come with the lobby itself.
#include "client/classic/front_placeholder.h"
#include "client/classic/front_window.h"
#include "client/classic/multiplayer_screen.h"
#include "core/format.h"
#include "game/rules/rules.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {

void MultiplayerScreen::lobby(MenuContext& menu) {
    float const u = menu.painter().uiScale();
    if (rules) listRaceChoices(*rules);
    std::vector<net::NetEvent> events;
    if (hostSession) {
        events = hostSession->poll(0);
    } else if (clientSession) {
        events = clientSession->poll(0);
    }
    for (net::NetEvent const& event : events) {
        if (event.kind != net::NetEventKind::Lobby && event.kind != net::NetEventKind::TurnStatus) {
            addLog(net::eventLine(event));
        }
        if (event.kind == net::NetEventKind::Joined && clientSession) {
            hostKeyShown();
            if (!empireSent) {
                game::EmpireSetup empire;
                empire.kind = game::kEmpireHuman;
                if (rules) empire.preset = racePresetOf(*rules, raceIndexClamped());
                clientSession->sendEmpireSetup(empire);
                empireSent = true;
                if (readyOnJoin) clientSession->setReady(true);
            }
        } else if (event.kind == net::NetEventKind::Rejected) {
            joinRefused();
            error = event.text;
        }
    }

    ImGui::PushTextWrapPos(0);
    if (hostSession) {
        frontLine(core::format("Hosting '{}' on port {}.", hostSession->settings().gameName, hostSession->boundPort()));
        if (hostSession->settings().upnp) {
            net::UpnpStatus const upnp = hostSession->upnpStatus();
            if (!upnp.message.empty()) frontLine("UPnP: " + upnp.message);
        }
    } else if (clientSession) {
        net::JoinSettings const& joined = clientSession->settings();
        frontLine(core::format("Joining {}:{} as {}.", joined.hostAddress, joined.port, joined.playerName));
        if (!hostFingerprint.empty()) frontLine("Host key: " + hostFingerprint);
        raceCombo(menu);
        keyPanel(menu);
    }
    disabledFrontLine("Lobby not available yet: slots, chat and the start of the game come later.");
    ImGui::PopTextWrapPos();

    if (ImGui::Button("Leave", ImVec2(120 * u, 30 * u))) {
        leave();
        return;
    }
    // A host that plays with other mods: the player fixes them and comes
    // back to the join form.
    if (clientSession && clientSession->modsRefused()) {
        ImGui::PushTextWrapPos(0);
        for (std::size_t at = 0; at < error.size();) {
            std::size_t const end = std::min(error.find('\n', at), error.size());
            if (end > at) frontLine(error.substr(at, end - at), ImVec4(1.0f, 0.5f, 0.4f, 1.0f));
            at = end + 1;
        }
        ImGui::PopTextWrapPos();
        if (ImGui::Button("Mods", ImVec2(120 * u, 30 * u)) && menu.setFront) {
            menu.setFront(makeModsScreen(multiplayerWayBack()));
            return;
        }
    }
    ImGui::SeparatorText("Log");
    float const room = std::max(ImGui::GetContentRegionAvail().y - 40 * u, 40 * u);
    if (ImGui::BeginChild("##log", ImVec2(0, room), ImGuiChildFlags_Borders)) {
        for (std::string const& line : log) ImGui::TextWrapped("%s", line.c_str());
    }
    ImGui::EndChild();
}

}  // namespace vastrel::client::classic
