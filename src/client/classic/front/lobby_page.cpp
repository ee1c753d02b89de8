// The Multiplayer screen's lobby page: the session pumped and its events
// acted on, the header of the host or of the joined player, what the game
// is (turn style, mods, computer players, mod options) and the list of mods
// a host refused the player for. The slots, the player's choices and the
// chat are in lobby_slots.cpp.
//
// Names, mod lists and refusal texts come from other computers: they are
// drawn as text, never as a format.
#include "client/app/frame_demand.h"
#include "client/classic/front/mods_screen.h"
#include "client/classic/front/front_window.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/session/net_transport.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/rules/rules.h"
#include "net/host_key.h"
#include "net/socket.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kLookingColour(1.0f, 0.85f, 0.4f, 1.0f);
constexpr ImVec4 kForwardedColour(0.5f, 1.0f, 0.5f, 1.0f);
constexpr ImVec4 kRouterColour(0.8f, 0.8f, 0.8f, 1.0f);
constexpr ImVec4 kOtherModsColour(1.0f, 0.6f, 0.4f, 1.0f);
// However a host words its refusal, a frame draws at most this many of
// its differences.
constexpr std::size_t kMostModBullets = 64;

// States without a case of their own, the steps between idle and joined among them, share the last
// text.
char const* clientStateText(net::ClientState state) {
    switch (state) {
        case net::ClientState::Idle: return "Not connected";
        case net::ClientState::Joined: return "In the lobby";
        case net::ClientState::Playing: return "Playing";
        default: return "Connecting...";
    }
}

// Two mods give, for example, "Mods: a 1.0 (changes the game), b 2.1 (pictures and sounds)"; the
// comma is written before each mod but the first.
std::string modsLine(std::vector<mods::ModRef> const& gameMods) {
    if (gameMods.empty()) return "Mods: none";
    std::string line = "Mods: ";
    for (std::size_t i = 0; i < gameMods.size(); ++i) {
        mods::ModRef const& mod = gameMods[i];
        line += core::format("{}{} {} ({})", i == 0 ? "" : ", ", mod.id, mod.version,
                             mod.changesGame ? "changes the game" : "pictures and sounds");
    }
    return line;
}

// The differences of a mods refusal: what follows its first ": ", without
// one final ".", split at "; "; empty pieces are dropped.
std::vector<std::string> modDifferences(std::string_view refusal) {
    // For "Mods differ: a is missing; b is 2.0." this leaves "a is missing; b is 2.0.", the next
    // step drops the last full stop, and the loop yields "a is missing" and "b is 2.0". Only the
    // first ": " cuts, so a later one stays in its piece. A text without ": " is split whole.
    if (std::size_t const colon = refusal.find(": "); colon != std::string_view::npos) {
        refusal.remove_prefix(colon + 2);
    }
    if (refusal.ends_with('.')) refusal.remove_suffix(1);
    std::vector<std::string> pieces;
    while (!refusal.empty() && pieces.size() < kMostModBullets) {
        // Without another "; " find gives npos, which min turns into the rest of the text.
        std::size_t const end = std::min(refusal.find("; "), refusal.size());
        if (end > 0) pieces.emplace_back(refusal.substr(0, end));
        // The last piece has no separator after it, so the step of end + 2 is held to what is
        // left; remove_prefix beyond the size would be undefined.
        refusal.remove_prefix(std::min(end + 2, refusal.size()));
    }
    return pieces;
}

}  // namespace

// The host's session comes first. A client has a lobby to show only once it is joined or playing;
// before that, and with no session, the result is null and callers must test for it. The pointer
// leads into the session and dies with it.
net::Lobby const* MultiplayerScreen::shownLobby() const {
    if (hostSession) return &hostSession->lobby();
    if (clientSession && (clientSession->state() == net::ClientState::Joined ||
                          clientSession->state() == net::ClientState::Playing)) {
        return &clientSession->lobby();
    }
    return nullptr;
}

net::LobbySlot const* MultiplayerScreen::ownSlot() const {
    net::Lobby const* const lobby = shownLobby();
    if (lobby == nullptr) return nullptr;
    // A lobby was found, so when there is no host session there must be a client session to ask.
    std::int32_t const own = hostSession ? hostSession->hostSlotId() : clientSession->slot();
    // Tested before the cast below, which would turn -1 into 4294967295 and compare it with real
    // slot ids.
    if (own < 0) return nullptr;
    auto const found = std::find_if(lobby->slots.begin(), lobby->slots.end(), [&](net::LobbySlot const& slot) {
        return slot.id == static_cast<std::uint32_t>(own);
    });
    return found != lobby->slots.end() ? &*found : nullptr;
}

// Decides whether kinds of computer players are worth naming on screen. Besides the rules at hand
// it looks at the slots, so a computer player that is not built in is still named when these rules
// declare none.
bool MultiplayerScreen::computerPlayersNamed(game::Rules const& shared) const {
    if (hasModComputerPlayers(shared)) return true;
    net::Lobby const* const lobby = shownLobby();
    return lobby != nullptr && std::any_of(lobby->slots.begin(), lobby->slots.end(), [](net::LobbySlot const& slot) {
               return slot.empire.computerPlayer.kind != game::ComputerPlayerKind::BuiltIn;
           });
}

// Draws the page from top to bottom after the events are handled, because an event can end the
// client session or change what the rows show. A true result from otherMods() or playerChoices()
// means the player has left, so nothing that needs a session may be drawn after it.
void MultiplayerScreen::lobby(MenuContext& menu) {
    if (menu.rules) listRaceChoices(*menu.rules);
    lobbyEvents(menu);
    if (hostSession) {
        hostHeader();
    } else if (clientSession) {
        clientHeader(menu);
    } else {
        // Reached when there is no session, as after lobbyEvents() dropped a refused client and
        // turned to the form.
        return;
    }
    gameInformation(menu);
    if (otherMods(menu)) return;
    slotsTable(menu);
    if (playerChoices(menu)) return;
    chatPane(menu);
}

// Polls whichever session exists without waiting, then gives each event to the log, the sounds
// and, for three kinds, a reaction here. The events are a local copy, so their texts remain valid
// even when the client session is reset inside the loop.
void MultiplayerScreen::lobbyEvents(MenuContext& menu) {
    std::vector<net::NetEvent> events;
    // The listener tells soundForEvent whose ears these are: the host is known by its slot id, a
    // client by its player name.
    SoundContext listener;
    // The lobby hears from the other players ten times a second.
    if (hostSession || clientSession) redrawAt(menu.time + 0.1);
    if (hostSession) {
        events = hostSession->poll(0);
        listener.isHost = true;
        listener.localPlayer = hostSession->hostSlotId();
    } else if (clientSession) {
        events = clientSession->poll(0);
        listener.ownName = clientSession->settings().playerName;
    }
    // What the other players did is drawn whole before the lobby rests.
    if (!events.empty()) animateUntil(menu.time + 0.2);
    for (net::NetEvent const& event : events) {
        logNetEvent(event, hostSession ? kHostProgramLoggedKinds : kClientProgramLoggedKinds);
        // Lobby and TurnStatus events are kept out of the log the player reads, though logNetEvent
        // has already been given them.
        if (event.kind != net::NetEventKind::Lobby && event.kind != net::NetEventKind::TurnStatus) {
            addLog(net::eventLine(event));
        }
        // NewTurn and PlayerTurn make no sound from here.
        if (event.kind != net::NetEventKind::NewTurn && event.kind != net::NetEventKind::PlayerTurn) {
            if (std::string_view const sound = soundForEvent(event, listener); !sound.empty()) playKitSound(sound);
        }
        if (event.kind == net::NetEventKind::Joined && clientSession) {
            hostKeyShown();
            // The race chosen in the form is sent once. empireSent keeps a further Joined event
            // from sending it again, or from setting ready a second time.
            if (!empireSent) {
                game::EmpireSetup empire;
                empire.kind = game::kEmpireHuman;
                if (menu.rules) empire.preset = racePresetOf(*menu.rules, raceIndexClamped());
                clientSession->sendEmpireSetup(empire);
                empireSent = true;
                if (readyOnJoin) clientSession->setReady(true);
            }
        } else if (event.kind == net::NetEventKind::Rejected) {
            joinRefused();
            // otherMods() later splits this same text into its bullets, so it has to be stored as
            // the host sent it.
            error = event.text;
            // With no key to confirm and no mods to choose, what mends the
            // join is in the form: back to it, the reason under it.
            if (keyProblem == 0 && clientSession && !clientSession->modsRefused()) {
                // The loop must end here: later events belong to the session just dropped, and the
                // page is no longer the lobby.
                clientSession.reset();
                page = 2;
                return;
            }
        } else if (event.kind == net::NetEventKind::GameStarted) {
            // Whether or not it starts, the rest of this poll is the
            // game's: once it runs, the transport polls the session.
            (void)startNetworkGame(menu);
            return;
        }
    }
}

void MultiplayerScreen::hostHeader() {
    // Looked up once and kept, as the header is drawn every frame.
    if (!localAddressShown) {
        localAddressShown = net::localAddress();
        // Without a route out the system names no address: players on this
        // computer still reach the game.
        if (localAddressShown->empty()) localAddressShown = std::string("127.0.0.1 (no network found)");
    }
    frontLine(core::format("Hosting \"{}\" on TCP port {}. Local address: {}", hostSession->lobby().gameName,
                           hostSession->boundPort(), *localAddressShown));
    net::UpnpStatus const upnp = hostSession->upnpStatus();
    // The colour follows the router's state, so that the message further down has the same colour
    // as the line above it. With any state other than Looking or Forwarded only the message, if
    // there is one, is drawn.
    ImVec4 colour = kRouterColour;
    if (upnp.state == net::UpnpState::Looking) {
        colour = kLookingColour;
        frontLine("Router: looking for a UPnP router...", colour);
    } else if (upnp.state == net::UpnpState::Forwarded) {
        colour = kForwardedColour;
        frontLine(core::format("Router: forwarded. Players on the internet connect to {}:{}", upnp.externalAddress,
                               upnp.externalPort),
                  colour);
    }
    // Left out once forwarded, when the line with the outside address already says it.
    if (upnp.state != net::UpnpState::Forwarded && !upnp.message.empty()) frontLine(upnp.message, colour);
    if (hostSession->lanDiscoveryOpen()) {
        disabledFrontLine("Players on your local network see this game in their Join list.");
    }
    disabledFrontLine(core::format("Host key: {} (players see it when they join)",
                                   net::keyFingerprint(hostSession->handshakePublicKey())));
}

void MultiplayerScreen::clientHeader(MenuContext& menu) {
    net::JoinSettings const& joined = clientSession->settings();
    frontLine(core::format("{} - {}:{}", clientStateText(clientSession->state()), joined.hostAddress, joined.port));
    if (!hostFingerprint.empty()) disabledFrontLine(core::format("Encrypted. Host key: {}", hostFingerprint));
    keyPanel(menu);
}

void MultiplayerScreen::gameInformation(MenuContext& menu) {
    // A client that is still connecting has no lobby yet and gets none of these lines.
    net::Lobby const* const lobby = shownLobby();
    if (lobby == nullptr) return;
    disabledFrontLine(lobby->options.simultaneous
                          ? "Simultaneous turns: everyone gives orders, then the host runs the turn."
                          : "Turn-based: players take their turns one after another.");
    disabledFrontLine(modsLine(lobby->mods));
    // Turn style and mods come from the lobby alone; everything below needs the rules to name
    // options and computer players.
    if (!menu.rules) return;
    game::Rules const& shared = *menu.rules;

    if (computerPlayersNamed(shared)) {
        if (hostSession) {
            bool seeEverything = lobby->options.ai_sees_everything;
            if (ImGui::Checkbox("Computer players see everything", &seeEverything)) {
                // The session takes a whole set of options, so one changed field travels in a copy
                // of the present ones. If the host session refuses, the lobby is unchanged and the
                // box shows the old value again on the next frame.
                game::GameOptions options = lobby->options;
                options.ai_sees_everything = seeEverything;
                if (std::optional<std::string> refused = hostSession->setGameOptions(std::move(options))) {
                    error = std::move(*refused);
                } else {
                    // The form follows only an accepted change, so the two do not drift apart.
                    form.computersSeeEverything = seeEverything;
                }
            }
            ImGui::SameLine();
            // The first flag keeps the panel open from frame to frame; the second marks the
            // opening that is still pending. Both are handed to the popup below and read back
            // after it is drawn.
            if (ImGui::Button("Computer Player Limits")) limitsPanelOpen = limitsPanelOpenNow = true;
        } else {
            std::string const line = lobby->options.ai_sees_everything
                                         ? "Computer players see everything: the whole game, not only what their "
                                           "empires know."
                                         : "Computer players see what their empires know.";
            // A client cannot change this, so it gets a sentence instead of the box.
            disabledFrontLine(line);
            script::recordLastItem(line);
        }
    }
    if (hasModOptions(shared)) {
        std::string const summary = modOptionsSummary(shared, lobby->options);
        disabledFrontLine(summary);
        script::recordLastItem(summary);
        if (ImGui::Button(hostSession ? "Mod Options" : "See Mod Options")) {
            modOptionsPanelOpen = modOptionsPanelOpenNow = true;
        }
    }

    if (hostSession && limitsPanelOpen) {
        MenuPopup popup{limitsPanelOpen, limitsPanelOpenNow};
        // The panel edits a copy, which counts only when the panel reports a change and the
        // session accepts it.
        game::GameOptions options = lobby->options;
        if (drawComputerPlayerLimitsPanel(popup, menu, options)) {
            if (std::optional<std::string> refused = hostSession->setGameOptions(std::move(options))) {
                error = std::move(*refused);
            }
        }
        // Read back each frame; without this a panel closed from within would be open again on the
        // next one.
        limitsPanelOpen = popup.open;
        limitsPanelOpenNow = popup.openPending;
    }
    if (modOptionsPanelOpen) {
        MenuPopup popup{modOptionsPanelOpen, modOptionsPanelOpenNow};
        // Copied afresh, so that a change the limits panel made in this same frame is not
        // overwritten with older options.
        game::GameOptions options = lobby->options;
        // A client may open the panel, but only a host's changes are passed on.
        if (drawModOptionsPanel(popup, menu, shared, options, !hostSession) && hostSession) {
            if (std::optional<std::string> refused = hostSession->setGameOptions(std::move(options))) {
                error = std::move(*refused);
            }
        }
        modOptionsPanelOpen = popup.open;
        modOptionsPanelOpenNow = popup.openPending;
    }
}

// Draws the reasons and the way to the Mods window after a refusal over mods. Returns true only
// when the button was pressed and the session left; false, with or without the list drawn, lets
// the rest of the page follow.
bool MultiplayerScreen::otherMods(MenuContext& menu) {
    if (!clientSession || !clientSession->modsRefused()) return false;
    float const u = menu.painter().uiScale();
    frontLine("The host plays with other mods than yours:", kOtherModsColour);
    // 0 wraps at the right edge of the window, so a long difference runs on below itself.
    ImGui::PushTextWrapPos(0);
    for (std::string const& difference : modDifferences(error)) {
        ImGui::Bullet();
        ImGui::PushStyleColor(ImGuiCol_Text, kOtherModsColour);
        // The difference is an argument and not the format, so a "%" in the host's text is drawn
        // as it is.
        ImGui::TextWrapped("%s", difference.c_str());
        ImGui::PopStyleColor();
        script::recordTag(difference, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
    ImGui::PopTextWrapPos();
    frontLine("Choose the same mods in the Mods window (pictures and sounds may differ), then join again.");
    if (ImGui::Button("Mods", ImVec2(150 * u, 30 * u))) {
        if (menu.setFront) menu.setFront(makeModsScreen(multiplayerWayBack()));
        leave();
        return true;
    }
    return false;
}

}  // namespace vastrel::client::classic
