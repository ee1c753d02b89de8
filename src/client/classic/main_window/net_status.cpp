/*
 * Draws the status bar of a network game at the foot of the map, with its chat window and the
 * host's window for handing empires between human and AI control. drawNetStatus runs the frame: it
 * takes the transport's waiting sounds and call for attention, draws the bar, then the windows its
 * buttons have switched on. What must last between frames, such as open windows, the chat draft
 * and the empire being asked about, is kept in StatusBarsState. The transport is looked up from
 * the session on each call, and finding none means there is nothing to draw. beginStatusBar and
 * endStatusBar work as a pair.
 */
#include "client/classic/main_window/net_status.h"

#include "client/app/mode.h"
#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/host_transport.h"
#include "client/classic/session/net_transport.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kBarBackground{0.02f, 0.035f, 0.09f, 0.75f};
constexpr ImVec4 kStatusGold{1.0f, 0.85f, 0.45f, 1.0f};
// Serves as the popup's ImGui id as well as its title, so opening and drawing it must use this
// same string.
constexpr char const* kHandOverTitle = "Change Empire Control";

// Takes the text by its two ends: it needs no terminator, and percent signs in names or chat are
// shown as they are.
void plainText(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

void disabledText(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
    plainText(text);
    ImGui::PopStyleColor();
}

// Null without a session, without a transport or with one of another kind. The session keeps
// ownership.
NetTransport* netTransport(UiContext const& ui) {
    if (ui.session == nullptr) return nullptr;
    return dynamic_cast<NetTransport*>(ui.session->transport.get());
}

HostTransport* hostTransport(UiContext const& ui) {
    if (ui.session == nullptr) return nullptr;
    return dynamic_cast<HostTransport*>(ui.session->transport.get());
}

// The chat window: the whole log, following its end unless the player
// scrolled up, and the field whose Enter sends the line.
void drawChat(UiContext& ui, NetTransport& transport, StatusBarsState& bars) {
    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    ImGui::SetNextWindowPos(painter.toScreen(8, 470), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(480 * s, 236 * s), ImGuiCond_Appearing);
    bool open = true;
    if (ImGui::Begin("Chat", &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::BeginChild("##chatlog", ImVec2(0, ImGui::GetContentRegionAvail().y - 34 * s));
        // Measured before this frame's lines are added, with 4 pixels of slack: at a scroll of 197
        // out of 200 the log follows its end, at 150 it stays where the player left it.
        bool const atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4;
        for (std::string const& line : transport.log()) plainText(line);
        if (atBottom) ImGui::SetScrollHereY(1.0f);
        ImGui::EndChild();

        std::array<char, kChatFieldBytes> field{};
        // The last byte is kept back, and as the field starts zeroed the copied draft is always
        // terminated. A longer draft is cut.
        std::size_t const kept = std::min(bars.chatDraft.size(), field.size() - 1);
        std::memcpy(field.data(), bars.chatDraft.data(), kept);
        ImGui::SetNextItemWidth(-1);
        // True only on the frame Enter is pressed; on other frames the text just goes back into
        // the draft below.
        bool const entered =
            ImGui::InputText("##say", field.data(), field.size(), ImGuiInputTextFlags_EnterReturnsTrue);
        if (entered) {
            std::string_view const said(field.data());
            if (!said.empty()) {
                playKitSound("ordbtn");
                transport.chat(said);
            }
            // Cleared before the draft is stored, or the sent line would be back in the field on
            // the next frame.
            field[0] = '\0';
            // -1 means the item just submitted: Enter takes the focus from the field, and this
            // gives it back for the next line.
            ImGui::SetKeyboardFocusHere(-1);
        }
        bars.chatDraft.assign(field.data());
    }
    // ImGui wants End after every Begin, also when Begin returned false for a hidden window, so it
    // stands outside the block.
    ImGui::End();
    if (!open) bars.chatShown = false;
}

}  // namespace

// Wider than drawNetStatus, which needs a network transport: a play-by-email session with a turn
// at hand has a bar as well.
bool statusBarShown(UiContext const& ui) {
    if (ui.session == nullptr) return false;
    if (ui.session->mode == SessionMode::PlayByEmail && ui.session->pbemTurn) return true;
    return netTransport(ui) != nullptr;
}

// The bar is 50 units tall, so starting 56 above the layout's foot leaves 6 below it: in a layout
// 768 high it runs from 712 to 762.
float statusBarTop() noexcept { return classicLayout(smallScreenLayout()).height - 56; }

// Leaves a style colour, and a font when there is one, pushed for the bar's contents. endStatusBar
// must therefore follow even when this returns false.
bool beginStatusBar(UiContext& ui, char const* id, bool ignoreMouse) {
    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    ImGui::SetNextWindowPos(painter.toScreen(8, statusBarTop()));
    ImGui::SetNextWindowSize(ImVec2(478 * s, 50 * s));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, kBarBackground);
    if (ui.fonts != nullptr && ui.fonts->body != nullptr) pushClassicFont(painter, ui.fonts->body, 13);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ignoreMouse) flags |= ImGuiWindowFlags_NoMouseInputs;
    return ImGui::Begin(id, nullptr, flags);
}

void endStatusBar(UiContext& ui) {
    ImGui::End();
    // Repeats the test made in beginStatusBar; the fonts must not change in between, or the font
    // stack goes out of balance.
    if (ui.fonts != nullptr && ui.fonts->body != nullptr) ImGui::PopFont();
    ImGui::PopStyleColor();
}

void statusLineText(std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kStatusGold);
    plainText(text);
    ImGui::PopStyleColor();
    script::recordLastItem(text);
}

void drawNetStatus(UiContext& ui, StatusBarsState& bars) {
    NetTransport* const transport = netTransport(ui);
    if (transport == nullptr) return;
    // The exchange empties the queue as it is read, so a sound is played once and not again on
    // each frame.
    for (std::string const& sound : std::exchange(transport->pendingSounds, {})) playKitSound(sound);
    // The flag is cleared before the app is tested, so a request that finds no app is dropped, not
    // kept for later.
    if (std::exchange(transport->attention, false) && ui.app != nullptr) ui.app->restoreWindow();

    if (beginStatusBar(ui, "##netstatus", false)) {
        if (ImGui::SmallButton(bars.chatShown ? "Hide Chat" : "Chat")) bars.chatShown = !bars.chatShown;
        if (transport->isHost()) {
            ImGui::SameLine();
            if (ImGui::SmallButton("Empires")) bars.hostEmpiresShown = !bars.hostEmpiresShown;
        }
        std::string status = transport->statusLine();
        // The transport's own words come first; the turn's state fills in only when it has none.
        if (status.empty()) status = ui.session->turnOver ? "Orders sent." : "Your turn.";
        ImGui::SameLine();
        statusLineText(status);
        std::deque<std::string> const& log = transport->log();
        if (!log.empty()) {
            disabledText(log.back());
            script::recordLastItem(log.back());
        }
        if (ImGui::IsWindowHovered()) {
            // The bar has room for the status and the last log line only as far as they fit; the
            // tip repeats both in full.
            std::string const tip = log.empty() ? status : core::format("{}\n{}", status, log.back());
            ImGui::SetTooltip("%s", tip.c_str());
        }
    }
    endStatusBar(ui);

    // Drawn after the bar is closed, as a window of its own. endStatusBar has popped the font, so
    // it is pushed again here.
    if (bars.chatShown) {
        bool const font = ui.fonts != nullptr && ui.fonts->body != nullptr;
        if (font) pushClassicFont(ui.painter(), ui.fonts->body, 13);
        drawChat(ui, *transport, bars);
        if (font) ImGui::PopFont();
    }
    if (bars.hostEmpiresShown) drawHostEmpires(ui, bars);
    drawHostRefusal(ui, bars);
}

void drawHostEmpires(UiContext& ui, StatusBarsState& bars) {
    HostTransport* const transport = hostTransport(ui);
    if (transport == nullptr) return;
    net::HostSession& host = transport->hostSession();
    std::optional<game::GameState> const& game = host.game();
    // There are no empires to list until the host has a game and the lobby has started.
    if (!game || !host.lobby().started) return;

    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    bool const font = ui.fonts != nullptr && ui.fonts->body != nullptr;
    if (font) pushClassicFont(painter, ui.fonts->body, 13);
    ImGui::SetNextWindowPos(painter.toScreen(500, 300), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(420 * s, 0), ImGuiCond_Appearing);
    bool open = true;
    // Only the part from ### on makes the window's id, so the visible title could change without
    // ImGui taking it for a new window.
    if (ImGui::Begin("Empires###hostempires", &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        bool ask = false;
        for (net::LobbySlot const& seat : host.lobby().slots) {
            std::int32_t const empire = host.empireOfSlot(static_cast<std::int32_t>(seat.id));
            // A seat may have no empire, and the index is used on both lists below, so it has to
            // fit both.
            if (empire < 0 || static_cast<std::size_t>(empire) >= game->empires.size() ||
                static_cast<std::size_t>(empire) >= host.slots().size()) {
                continue;
            }
            game::Empire const& shown = game->empires[static_cast<std::size_t>(empire)];
            bool const computer = !shown.isHuman();
            // The buttons' labels repeat from row to row; the empire's number tells them apart.
            ImGui::PushID(empire);
            plainText(shown.name);
            script::recordLastItem(shown.name);
            ImGui::SameLine(170 * s);
            // A seat without a player's name falls back on the name kept in the host's slot for
            // that empire.
            std::string const& player =
                seat.player.empty() ? host.slots()[static_cast<std::size_t>(empire)].playerName : seat.player;
            bool const remote = !seat.hostOwn && seat.kind == 0 && !player.empty();
            std::string_view const whose = computer ? std::string_view("[Computer]")
                                           : remote ? std::string_view(player)
                                                    : std::string_view("[Host]");
            disabledText(whose);
            script::recordLastItem(whose);
            ImGui::SameLine(280 * s);
            // The label names what a click leads to, not the present state: an empire run by the
            // computer offers "AI Off".
            if (ImGui::SmallButton(computer ? "AI Off" : "AI On")) {
                bars.handOverEmpire = empire;
                ask = true;
            }
            ImGui::PopID();
        }
        // Where boxes are not allowed the question counts as answered with No: it is logged and
        // control stays as it was.
        if (ask && noBoxes()) {
            logNoBox(kHandOverTitle, "No");
        } else if (ask) {
            // Opened only after the loop: under a row's pushed id the popup would get another id
            // than the one BeginPopupModal looks for below.
            ImGui::OpenPopup(kHandOverTitle);
        }
        if (ImGui::BeginPopupModal(kHandOverTitle, nullptr,
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav)) {
            std::int32_t const asked = bars.handOverEmpire;
            // The question stays up over many frames, so the remembered empire is checked against
            // the game again on each of them.
            bool const valid = asked >= 0 && static_cast<std::size_t>(asked) < game->empires.size();
            bool const computer = valid && !game->empires[static_cast<std::size_t>(asked)].isHuman();
            if (valid) {
                std::string const question = core::format("Hand the {} to {} control?",
                                                          game->empires[static_cast<std::size_t>(asked)].name,
                                                          computer ? "human" : "AI");
                plainText(question);
                script::recordLastItem(question);
            }
            // Empty until the player decides, by key or by button.
            std::optional<bool> answer = yesNoKeys();
            if (ImGui::Button("Yes", ImVec2(120 * s, 26 * s))) answer = true;
            ImGui::SameLine();
            if (ImGui::Button("No", ImVec2(120 * s, 26 * s))) answer = false;
            if (answer == true && valid) {
                // Asks for the opposite of the present control: for a human empire computer is
                // false, so AI control is requested. A returned text is the host's refusal and
                // goes to the transport as a note.
                if (std::optional<std::string> refused = host.setAiControl(game::EmpireId(asked), !computer)) {
                    transport->note(std::move(*refused));
                }
            }
            // Either answer ends the question, also a Yes for an empire that is no longer valid,
            // which changes nothing.
            if (answer) {
                bars.handOverEmpire = -1;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
    }
    ImGui::End();
    if (font) ImGui::PopFont();
    if (!open) bars.hostEmpiresShown = false;
}

}  // namespace vastrel::client::classic
