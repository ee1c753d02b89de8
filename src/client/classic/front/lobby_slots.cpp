// The lobby's table of slots with the host's controls over them, the
// player's own choices (race, ready), the host's Add Computer and Start,
// Leave, and the chat.
//
// The slots are the host's, or on a client the copy its host sent: names
// are cut and drawn as text, and a frame draws no more rows than a game
// may have slots.
#include "client/classic/front/front_window.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/script/ui_items.h"
#include "game/rules/rules.h"
#include "net/secrets.h"
#include "netgame/client/client_session.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/host_session.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <cstring>
#include <span>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kOwnSlotColour(1.0f, 1.0f, 0.6f, 1.0f);
// What a cell shows of a name another computer sent.
constexpr std::size_t kShownNameBytes = 64;
constexpr char const* kKickReason = "Removed by the host.";

// A cell's text, tagged so that scripts and tests can read the table.
void cellText(std::string const& text, std::optional<ImVec4> colour = std::nullopt) {
    // Pushed and popped under the same test, so ImGui's style stack stays balanced.
    if (colour) ImGui::PushStyleColor(ImGuiCol_Text, *colour);
    ImGui::TextUnformatted(text.c_str());
    if (colour) ImGui::PopStyleColor();
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

std::string raceText(game::Rules const* rules, game::EmpireSetup const& empire) {
    // A preset these rules know gives its own name. An unknown preset falls through to the race
    // sent with the slot, whose name is cut, and with neither the cell shows "-".
    if (rules != nullptr && !empire.preset.empty()) {
        if (game::RacePreset const* preset = rules->findRacePreset(empire.preset)) return preset->name;
    }
    if (empire.race) return net::cleanText(empire.race->name, kShownNameBytes);
    return "-";
}

}  // namespace

// Draws one row per slot; on the host, the widgets in a row call straight into the session.
// Everything the loop needs from the lobby is therefore taken beforehand: the slots as a copy, and
// the player's own slot as an id.
void MultiplayerScreen::slotsTable(MenuContext& menu) {
    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    ImGui::Separator();
    net::Lobby const* const lobby = shownLobby();
    // A copy: the host's buttons change the lobby while the rows are drawn.
    std::vector<net::LobbySlot> const slots = lobby != nullptr ? lobby->slots : std::vector<net::LobbySlot>();
    game::Rules const* const shared = menu.rules.get();
    bool const computerPlayersShown = shared != nullptr && computerPlayersNamed(*shared);
    net::LobbySlot const* const own = ownSlot();
    // The id is kept because own points into the live lobby, where removing a slot could leave it
    // dangling.
    std::optional<std::uint32_t> const ownId = own != nullptr ? std::optional(own->id) : std::nullopt;

    ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH;
    // ImGui allows the end of a table only when its beginning succeeded, hence the return without
    // endTable().
    if (!beginTable(painter, "##slots", 5, flags, ImVec2(0, 250 * u), 16)) return;
    ImGui::TableSetupColumn("Player", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Race", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Connected", ImGuiTableColumnFlags_WidthFixed, 90 * u);
    ImGui::TableSetupColumn("Ready", ImGuiTableColumnFlags_WidthFixed, 70 * u);
    ImGui::TableSetupColumn("##buttons", ImGuiTableColumnFlags_WidthFixed, 170 * u);
    ImGui::TableHeadersRow();
    // The list's length is not trusted to keep to the limit; rows beyond net::kMostSlots are not
    // drawn.
    std::size_t const rows = std::min(slots.size(), net::kMostSlots);
    for (std::size_t i = 0; i < rows; ++i) {
        net::LobbySlot const& slot = slots[i];
        // With no own slot the empty optional equals no id, so every row counts as another
        // player's.
        bool const isOwn = ownId == slot.id;
        std::string const name = net::cleanText(slot.player, kShownNameBytes);
        // Each row repeats the same widget labels; the slot's id keeps "Remove", "Kick" and the
        // combo of one row apart from those of the next.
        ImGui::PushID(static_cast<int>(slot.id));
        ImGui::TableNextRow();

        ImGui::TableNextColumn();
        // Kind 1 is handled as a computer player throughout the row. Kind 0 counts as open only
        // while it has no name; with a name it is drawn like another player.
        if (slot.kind == 1) {
            if (!computerPlayersShown) {
                cellText("Computer");
            } else if (hostSession) {
                game::ComputerPlayer choice = slot.empire.computerPlayer;
                if (computerPlayerCombo(*shared, "##slotplayer", computerPlayerLabel(*shared, choice), choice, -1)) {
                    // The rest of the slot's empire, such as its race, is sent back unchanged with
                    // the new computer player.
                    game::EmpireSetup empire = slot.empire;
                    empire.computerPlayer = choice;
                    if (std::optional<std::string> refused = hostSession->setSlotEmpire(slot.id, std::move(empire))) {
                        error = std::move(*refused);
                    }
                }
            } else {
                std::string const label = "Computer: " + computerPlayerLabel(*shared, slot.empire.computerPlayer);
                cellText(label);
                script::recordLastItem(label);
            }
        } else if (slot.kind == 0 && name.empty()) {
            cellText("(open)");
        } else if (isOwn) {
            cellText(name + " (you)", kOwnSlotColour);
        } else {
            cellText(name);
        }

        ImGui::TableNextColumn();
        cellText(raceText(shared, slot.empire));
        ImGui::TableNextColumn();
        // Computer players have no connection of their own and the host's slot needs none, so both
        // read "yes" whatever the flag says.
        cellText(slot.kind == 1 || slot.connected || slot.hostOwn ? "yes" : "no");
        ImGui::TableNextColumn();
        cellText(slot.kind == 1 || slot.ready ? "yes" : "-");

        ImGui::TableNextColumn();
        // Refusals are dropped: the table shows the slot as it stays.
        if (hostSession && !isOwn) {
            // A computer player is removed and another player is kicked, with a reason. An open
            // slot gets no button, and neither does the host's own.
            if (slot.kind == 1) {
                if (ImGui::SmallButton("Remove")) (void)hostSession->removeSlot(static_cast<std::int32_t>(slot.id));
            } else if (slot.kind != 0 || !name.empty()) {
                if (ImGui::SmallButton("Kick")) (void)hostSession->kick(static_cast<std::int32_t>(slot.id), kKickReason);
            }
        }
        ImGui::PopID();
    }
    endTable(painter);
}

// Draws the race, ready, host and leave controls, and returns true only after Leave. By then the
// session has been given up, so the caller must not go on to the chat.
bool MultiplayerScreen::playerChoices(MenuContext& menu) {
    float const u = menu.painter().uiScale();
    ImVec2 const button(150 * u, 30 * u);

    // The index is compared before and after the combo, so the race is sent only in the frame
    // where the player changes it and not with every draw.
    std::size_t const raceBefore = raceIndexClamped();
    raceCombo(menu);
    if (menu.rules && !raceChoices.empty() && raceIndexClamped() != raceBefore) {
        game::EmpireSetup empire;
        empire.kind = game::kEmpireHuman;
        empire.preset = racePresetOf(*menu.rules, raceIndexClamped());
        if (hostSession) {
            (void)hostSession->setSlotEmpire(hostSession->hostSlotId(), std::move(empire));
        } else if (clientSession) {
            clientSession->sendEmpireSetup(empire);
        }
    }

    net::LobbySlot const* const own = ownSlot();
    // Read from the lobby's slot and not from a flag kept here, so the label changes only when the
    // lobby does. A press asks for the opposite of what is shown.
    bool const ready = own != nullptr && own->ready;
    std::string startRefusal;
    if (ImGui::Button(ready ? "Not Ready" : "Ready", button)) {
        if (hostSession) {
            (void)hostSession->setHostReady(!ready);
        } else if (clientSession) {
            clientSession->setReady(!ready);
        }
    }

    if (hostSession) {
        ImGui::SameLine();
        if (ImGui::Button("Add Computer", button)) {
            game::EmpireSetup computer;
            computer.kind = game::kEmpireComputer;
            // Without computer players from mods the form's choice is left out and the setup keeps
            // its default.
            if (menu.rules && hasModComputerPlayers(*menu.rules)) computer.computerPlayer = form.computerPlayer;
            if (menu.rules && !raceChoices.empty()) {
                // The number of slots serves as the race index: with 3 slots in the lobby, 3 is
                // passed for the new computer player.
                computer.preset = racePresetOf(*menu.rules, hostSession->lobby().slots.size());
            }
            auto added = hostSession->addEmpire(std::move(computer));
            if (!added.ok()) error = added.error();
        }
        // Asked after Add Computer, so a player added in this frame already counts. No reason
        // gives "Start Game". A reason that a forced start gets past gives "Start Anyway". If the
        // forced check also fails, the button keeps that label but is disabled.
        std::string const reason = hostSession->checkStart(false);
        bool const refusedEvenForced = !reason.empty() && !hostSession->checkStart(true).empty();
        ImGui::SameLine();
        ImGui::BeginDisabled(refusedEvenForced);
        if (ImGui::Button(reason.empty() ? "Start Game" : "Start Anyway", button)) {
            // Forces the start exactly when there was a reason against it. Success needs no action
            // here: lobbyEvents() enters the game when it polls the GameStarted event.
            if (std::optional<std::string> failed = hostSession->createGame(!reason.empty())) {
                error = std::move(*failed);
            }
        }
        ImGui::EndDisabled();
        startRefusal = reason;
    }
    ImGui::SameLine();
    if (ImGui::Button("Leave", ImVec2(120 * u, 30 * u))) {
        leave();
        return true;
    }
    // Why the game cannot start yet, under the buttons and wrapped: a long
    // player's name never pushes Leave off the screen.
    if (hostSession && !startRefusal.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("%s", startRefusal.c_str());
        ImGui::PopStyleColor();
        script::recordTag(startRefusal, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
    return false;
}

void MultiplayerScreen::chatPane(MenuContext& menu) {
    float const u = menu.painter().uiScale();
    ImGui::SeparatorText("Chat");
    // Leaves 40 scaled units for the input row, but never less than one line of text. At scale 1,
    // 300 units of height give 260 to the log; 50 would give 10, so the line height is used
    // instead.
    float const room =
        std::max(ImGui::GetContentRegionAvail().y - 40 * u, ImGui::GetTextLineHeightWithSpacing());
    if (ImGui::BeginChild("##log", ImVec2(0, room), ImGuiChildFlags_Borders)) {
        // Follows new lines only while the player has not scrolled up.
        bool const atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4;
        // Lines hold text from other players, so they are passed as an argument and not as the
        // format.
        for (std::string const& line : log) ImGui::TextWrapped("%s", line.c_str());
        if (atBottom) ImGui::SetScrollHereY(1.0f);
    }
    // Needed even when BeginChild returned false, unlike the end of a table.
    ImGui::EndChild();

    // Keeps 90 scaled units free for the Send button, which is 80 wide, and the gap before it.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 90 * u);
    if (chatFocus) {
        // Applies to the next widget, so it has to stand before the input field. The flag is
        // cleared at once, or the field would take the keyboard back every frame.
        ImGui::SetKeyboardFocusHere();
        chatFocus = false;
    }
    bool const entered =
        ImGui::InputText("##chat", chatText.data(), chatText.size(), ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    bool const sent = ImGui::Button("Send", ImVec2(80 * u, 26 * u));
    // Enter and Send do the same, and an empty field sends nothing.
    if ((entered || sent) && chatText[0] != '\0') sendChatLine();
}

void MultiplayerScreen::sendChatLine() {
    // The search for the terminator stops at the buffer's size. The view points into chatText
    // itself, so the buffer may be wiped only after the text was handed to the session.
    std::string_view const text(chatText.data(), ::strnlen(chatText.data(), chatText.size()));
    playKitSound("ordbtn");
    // The host's own line reaches the log as the session's chat event.
    if (hostSession) {
        hostSession->sendChat(text);
    } else if (clientSession) {
        clientSession->sendChat(text);
    }
    net::wipe(std::span<char>(chatText));
    // Puts the cursor back in the field on the next frame, so the player can go on typing after
    // pressing Send.
    chatFocus = true;
}

}  // namespace vastrel::client::classic
