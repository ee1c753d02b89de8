// The Game Menu's questions and popups but those that save files: "New
// Game", "Quit Game", the game master's password and its "Invalid
// Password", the players page and "Turn Saved"; and the work behind them.

#include "client/classic/windows/game/game_menu_screen.h"

#include "client/classic/kit/centred_popup.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/quit_warning.h"
#include "client/classic/session/session_passwords.h"
#include "client/classic/kit/notice_box.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/model/empire.h"
#include "net/secrets.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// Draws the menu's popups frame by frame and carries out what their buttons ask for. drawPopups
// runs the drawing methods in a fixed order. The password path goes from drawPasswordPopup through
// checkMasterPassword to openPlayersPage, and openAfter and openWaiting then open the players page
// or the error box once the password popup has ended. The page works on computerControl and
// changed, copies held by the menu; the session learns of the flips only when OK hands it the
// result of playerChanges.
constexpr float kPopupButtonHeight = 26;
constexpr float kMessageWidth = 380;
constexpr float kPasswordWidth = 340;
constexpr float kPlayersWidth = 420;
constexpr std::size_t kPasswordLength = 64;
constexpr float kRowHeight = 26;
constexpr float kStatusX = 280;

// The width of each of `count` buttons sharing the line, in classic pixels.
ImVec2 sharedButton(Painter const& painter, int count) {
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    // The gaps come off first, and the share is later divided by the interface scale because ImGui
    // measures in screen pixels. With 688 pixels available, a spacing of 8, two buttons and a
    // scale of 2, the width is 680 / 2 / 2 = 170.
    float const room = ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(count - 1);
    return ImVec2(room / static_cast<float>(count) / painter.uiScale(), kPopupButtonHeight);
}

}  // namespace

float playersListHeight(std::size_t empires) noexcept {
    // 14 empires give 14 * 26 + 8 = 372; 15 would give 398 and are held at 380. The 8 leaves 4
    // above the first row, where drawPlayersPage starts, and 4 below the last.
    return std::min(static_cast<float>(empires) * kRowHeight + 8, 380.0F);
}

// Keeps the pointer and not the text, so the id has to outlive the call. A second request before
// openWaiting replaces the first.
void GameMenuScreen::openAfter(char const* id, bool box) noexcept {
    waiting_ = id;
    waitingIsBox_ = box;
}

void GameMenuScreen::openWaiting() {
    // Taking the id and clearing it in one step makes a request open its popup once and not again
    // in later frames.
    char const* const id = std::exchange(waiting_, nullptr);
    if (id == nullptr) return;
    if (waitingIsBox_) {
        openBox(id);
    } else {
        ImGui::OpenPopup(id);
    }
}

void GameMenuScreen::forgetMasterPassword() noexcept {
    // The field edits its whole room, so what a shorter text left behind is
    // wiped too.
    masterPassword.resize(masterPassword.capacity());
    // Growing a string to its own capacity does not reallocate, so the wipe reaches the very bytes
    // that held the text. The clear() after it keeps that buffer for the next entry.
    net::wipe(std::span<char>(masterPassword));
    masterPassword.clear();
    forgetTextField(passwordFieldId_);
}

// Has to run before the page is shown, since the page draws these copies and not the empires
// themselves. It also drops flips left over from a cancelled visit.
void GameMenuScreen::openPlayersPage(ClassicSession const& session) {
    std::vector<game::Empire> const& empires = session.state.empires;
    computerControl.assign(empires.size(), false);
    changed.assign(empires.size(), false);
    for (std::size_t i = 0; i < empires.size(); ++i) computerControl[i] = !empires[i].isHuman();
}

std::vector<std::pair<game::EmpireId, bool>> GameMenuScreen::playerChanges(ClassicSession const& session) const {
    std::vector<std::pair<game::EmpireId, bool>> changes;
    // The lists were sized when the page was filled, so the shortest of the three bounds the loop
    // should the number of empires differ by now.
    std::size_t const count = std::min({session.state.empires.size(), changed.size(), computerControl.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // A switch clicked twice still counts as changed and is reported with the value it started
        // with.
        if (changed[i]) changes.emplace_back(session.state.empires[i].id, computerControl[i]);
    }
    return changes;
}

bool GameMenuScreen::checkMasterPassword(ClassicSession& session) {
    PasswordCheck const check = masterPasswordMatches(session, masterPassword);
    // The wipe comes after the check, which needs the text, and before the branch, so that it
    // happens whether or not the password matched.
    forgetMasterPassword();
    if (check.matched()) return true;
    // A check that could not be carried out shows its own error; a plain mismatch shows the fixed
    // text.
    passwordMessage =
        check.outcome == PasswordCheck::Outcome::Failed ? check.error : std::string(kWrongMasterPassword);
    return false;
}

void GameMenuScreen::saveTurn(ClassicSession& session) {
    auto const saved = session.saveDraft();
    turnMessage = saved ? std::string("Your turn so far is saved. Open the game file again to finish it.")
                        : core::format("The turn was not saved: {}", saved.error());
}

void GameMenuScreen::drawPasswordPopup(UiContext& ui) {
    Painter const painter = ui.painter();
    if (!beginCentredPopup(painter, kMasterPasswordPopup, kPasswordWidth)) return;
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool const entered = inputString("##master", masterPassword, kPasswordLength,
                                     ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
    // GetItemID speaks of the last item drawn, so this has to follow the field directly.
    // forgetMasterPassword needs the id to clear the field's copies.
    passwordFieldId_ = ImGui::GetItemID();
    ImGui::Spacing();
    ImVec2 const button = sharedButton(painter, 2);
    // The button stands left of the || so that it is drawn even in the frame where Enter was
    // pressed; the other way round, short-circuiting would skip it. Cancel below follows the same
    // order.
    bool const confirmed = classicButton(painter, "OK", button) || entered;
    ImGui::SameLine();
    bool const cancelled = classicButton(painter, "Cancel", button) || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    if (confirmed) {
        // Without a session the check is skipped and the press ends in the error box like a wrong
        // password.
        if (ui.session != nullptr && checkMasterPassword(*ui.session)) {
            openPlayersPage(*ui.session);
            openAfter(kPlayersPopup, false);
        } else {
            openAfter(kInvalidMasterPassword, true);
        }
    }
    // Cancel reaches no check, so the typed text is wiped here; after OK with a session this is a
    // harmless second wipe.
    if (confirmed || cancelled) {
        forgetMasterPassword();
        ImGui::CloseCurrentPopup();
    }
    endCentredPopup();
    // Only after the popup has ended is the id stack the menu's own again, where the next popup is
    // looked for.
    openWaiting();
}

void GameMenuScreen::drawInvalidPassword(UiContext& ui) {
    noticeBox(ui, kInvalidMasterPassword, passwordMessage, kMessageWidth, false);
}

void GameMenuScreen::drawTurnSaved(UiContext& ui) { noticeBox(ui, kTurnSavedBox, turnMessage, kMessageWidth, true); }

void GameMenuScreen::drawPlayersPage(UiContext& ui) {
    Painter const painter = ui.painter();
    if (!beginCentredPopup(painter, kPlayersPopup, kPlayersWidth)) return;
    float const s = painter.uiScale();
    ClassicSession* const session = ui.session;
    if (session == nullptr) {
        // The popup has already begun, so this early way out must end it as well.
        ImGui::CloseCurrentPopup();
        endCentredPopup();
        return;
    }
    std::vector<game::Empire> const& empires = session->state.empires;
    // Indexing below relies on both lists being as long as the empires; a mismatch refills them,
    // and flips made so far are lost.
    if (computerControl.size() != empires.size() || changed.size() != empires.size()) openPlayersPage(*session);

    ImGui::BeginChild("##empires", ImVec2(ImGui::GetContentRegionAvail().x, playersListHeight(empires.size()) * s),
                      ImGuiChildFlags_Borders);
    for (std::size_t i = 0; i < empires.size(); ++i) {
        game::Empire const& empire = empires[i];
        // The rows share the label "##lamp", so the empire's id is pushed to keep their widget ids
        // apart.
        ImGui::PushID(static_cast<int>(empire.id.value));
        ImGui::SetCursorPosY(4 * s + static_cast<float>(i) * kRowHeight * s);
        // vector<bool> packs its values and has no bool to refer to, so the switch works on a copy
        // that is written back when clicked.
        bool on = computerControl[i];
        if (ui.checkBox("##lamp", on)) {
            computerControl[i] = on;
            changed[i] = true;
        }
        ImGui::SameLine(22 * s);
        if (ui.textures != nullptr) {
            Picture const emblem = ui.textures->raceEmblem(empire.race.style, false);
            // With no emblem there is no SameLine either, and the name moves into the emblem's
            // place.
            if (!emblem.empty()) {
                ui.image(emblem, ImVec2(14, 10));
                ImGui::SameLine();
            }
        }
        ImGui::PushStyleColor(ImGuiCol_Text, empireColor(session->state, empire.id));
        ImGui::TextUnformatted(empire.name.c_str());
        ImGui::PopStyleColor();
        char const* status = "";
        // The first match wins: the player's own empire, once eliminated, reads "Eliminated" and
        // not "You".
        if (empire.isNeutral()) {
            status = "Neutral";
        } else if (!empire.isAlive()) {
            status = "Eliminated";
        } else if (empire.id == session->empire) {
            status = "You";
        }
        if (status[0] != '\0') {
            ImGui::SameLine(kStatusX * s);
            ImGui::TextUnformatted(status);
            script::recordLastItem(status);
        }
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::Spacing();
    if (session->mode == SessionMode::Network || session->mode == SessionMode::PlayByEmail) {
        greyWrappedText("This changes only your copy of the game. Your own empire's minister switches go to the host "
                        "with your orders.");
    }
    ImGui::Spacing();
    ImVec2 const button = sharedButton(painter, 2);
    if (classicButton(painter, "OK##players", button)) {
        // Only flipped switches are handed over, so the untouched empires are not in the list.
        // Cancel just closes, and the next openPlayersPage overwrites what was flipped.
        session->setComputerControl(playerChanges(*session));
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (classicButton(painter, "Cancel##players", button)) ImGui::CloseCurrentPopup();
    endCentredPopup();
}

void GameMenuScreen::drawPopups(UiContext& ui) {
    // The answer is optional, and comparing with true holds for Yes alone, neither for No nor for
    // a box still without an answer.
    if (ui.yesNoBox(kNewGameBox, "Cancel this game and set up a new one? Anything not saved is lost.") == true) {
        ui.leaveToGameSetup = true;
    }
    // A host's players lose their game with his: while the question shows it
    // names those connected now.
    constexpr std::string_view kQuitText = "Quit Vastrel? Anything not saved is lost.";
    std::string const warning =
        ui.session != nullptr && ImGui::IsPopupOpen(kQuitGameBox) ? hostQuitWarning(*ui.session) : std::string();
    // Kept in a named string because the view passed to the box below points into it.
    std::string const quitText = warning.empty() ? std::string() : std::string(kQuitText) + " " + warning;
    if (ui.yesNoBox(kQuitGameBox, quitText.empty() ? kQuitText : std::string_view(quitText)) == true) {
        ui.quitProgram = true;
    }
    // Runs before the error box and the players page, so that whichever of them it opens can be
    // drawn later in the same frame.
    drawPasswordPopup(ui);
    drawInvalidPassword(ui);
    drawPlayersPage(ui);
    drawSaveMapPopup(ui);
    drawTurnSaved(ui);
    drawSaveDesigns(ui);
    drawSaveEmpirePopup(ui);
}

}  // namespace vastrel::client::classic
