// What the Players page of the Game Setup screen draws after the screen's
// bottom buttons: the Load Empire browser, the popups and the Computer
// Players panel.
#include "client/app/no_boxes.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/front/players_page.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/kit/centred_popup.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/save_popups.h"
#include "client/classic/new_game/classic_empire_export.h"
#include "client/classic/new_game/empire_files.h"

#include <imgui.h>

#include <filesystem>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Draws the page's browser, popups and computer player panel, and turns their answers into calls
// on the list functions. drawPlayersPopups runs the browser first, then opens the popup named in
// state.pendingPopup, then gives each popup its turn to draw if it is open. The answers are
// gathered with merge into one PlayersPageRequest for the screen. When an answer in one popup
// calls for another, the name is stored after the opening step has passed, so the second popup
// opens in the next frame.
constexpr ImVec2 kButton(90, 24);
constexpr char const* kSaveDesignsQuestion = "Save the empire's designs with it?";

void wrapped(std::string_view text) {
    // A wrap position of 0 means the window's right edge. The text goes in unformatted and as a
    // range, so it needs no zero byte and percent signs stay as they are.
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
}

// A later request's notice wins; a request to open the dialog is kept.
void merge(PlayersPageRequest& into, PlayersPageRequest&& from) {
    if (from.openEmpireSetup) into.openEmpireSetup = from.openEmpireSetup;
    if (from.notice) {
        // The error flag moves only together with its notice, so a request without one leaves an
        // earlier error marked as such.
        into.notice = std::move(from.notice);
        into.noticeIsError = from.noticeIsError;
    }
}

void drawMessage(Painter const& painter, char const* title, std::string_view text) {
    // endCentredPopup belongs only to a begin that returned true, hence the early return here and
    // in the popups below.
    if (!beginCentredPopup(painter, title, 380)) return;
    wrapped(text);
    ImGui::Spacing();
    if (classicButton(painter, "OK", kButton)) ImGui::CloseCurrentPopup();
    endCentredPopup();
}

PlayersPageRequest drawPasswordPopup(Painter const& painter, NewGameForm const& form, PlayersPageState& state) {
    if (!beginCentredPopup(painter, kEnterPassword, 360)) return {};
    // Only in the popup's first frame; asking on every frame would keep pulling the focus back
    // from the buttons.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    bool const entered = menuTextField("##empirepassword", state.typedPassword, ImGui::GetContentRegionAvail().x,
                                       ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
    // GetItemID speaks of the last item, so it must directly follow the field. forgetPassword
    // needs this id to clear Dear ImGui's copies of the text.
    state.passwordFieldId = ImGui::GetItemID();
    ImGui::Spacing();
    // The button stands first in the ||: with `entered` first, pressing Enter would skip the call
    // and leave the button undrawn for that frame. The Cancel line is ordered the same way for
    // Escape.
    bool const confirmed = classicButton(painter, "OK", kButton) || entered;
    ImGui::SameLine();
    bool const cancelled =
        classicButton(painter, "Cancel##password", kButton) || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    PlayersPageRequest request;
    // If both come in one frame, OK wins. Either way the typed password is wiped before the popup
    // is told to close.
    if (confirmed) {
        request = confirmPassword(state, form);
        ImGui::CloseCurrentPopup();
    } else if (cancelled) {
        cancelPassword(state);
        ImGui::CloseCurrentPopup();
    }
    endCentredPopup();
    return request;
}

PlayersPageRequest drawSaveDesignsPopup(Painter const& painter, game::Rules const& rules, NewGameForm const& form,
                                        PlayersPageState& state) {
    if (!beginCentredPopup(painter, kSaveDesigns, 340)) return {};
    wrapped(kSaveDesignsQuestion);
    ImGui::Spacing();
    // Stays empty until a key or a button answers; a button pressed in the same frame overrides
    // the key.
    std::optional<bool> answer = yesNoKeys();
    if (classicButton(painter, "Yes", kButton)) answer = true;
    ImGui::SameLine();
    if (classicButton(painter, "No", kButton)) answer = false;
    PlayersPageRequest request;
    if (answer) {
        ImGui::CloseCurrentPopup();
        request = answerSaveDesigns(state, rules, form, *answer);
    }
    endCentredPopup();
    return request;
}

void drawSaveEmpirePopup(Painter const& painter, game::Rules const& rules, PlayersPageState& state) {
    std::string const fileShown = classicEmpireFileName(state.save.exportFileName);
    // The folder and the file name go in by pointer, so the popup works on the same strings that
    // exportSavedEmpire reads afterwards.
    EmpireExportView const view{state.save.message,  &defaultClassicEmpiresFolder(), &state.save.exportFileName,
                                fileShown,           state.save.exportResult,        state.exportSucceeded};
    if (drawEmpireExportPopup(painter, kSaveEmpire, view)) exportSavedEmpire(state, rules);
}

// The popup that waits, opened or, without boxes, logged or answered.
PlayersPageRequest openPendingPopup(game::Rules const& rules, NewGameForm const& form, PlayersPageState& state) {
    if (state.pendingPopup.empty()) return {};
    // The name is cleared before it is acted on, because answerSaveDesigns below may set the next
    // one, which clearing afterwards would lose.
    std::string const popup = std::exchange(state.pendingPopup, std::string());
    if (noBoxes()) {
        if (popup == kInvalidEmpire || popup == kInvalidPassword) {
            logNoBox(popup, state.popupText);
            return {};
        }
        if (popup == kSaveDesigns) {
            logNoBox(popup, std::string(kSaveDesignsQuestion) + " No");
            return answerSaveDesigns(state, rules, form, false);
        }
    }
    ImGui::OpenPopup(popup.c_str());
    return {};
}

}  // namespace

PlayersPageRequest drawPlayersPopups(MenuContext const& menu, game::Rules const& rules, NewGameForm& form,
                                     PlayersPageState& state) {
    Painter const painter = menu.painter();
    PlayersPageRequest request;
    if (state.browser != nullptr) {
        // Made anew on every frame over this frame's rules, which a change of
        // data set may replace while the chooser is open.
        state.browser->check = [&rules, gameId = form.gameId](std::filesystem::path const& path) {
            // No levels are asked for: this tells only whether the file loads, and the check
            // against the game's options is left to addEmpireFromFile. An empty result reports no
            // problem.
            EmpireFileLoad const loaded = openEmpireFile(rules, path, gameId, nullptr);
            return loaded ? std::string() : loaded.error();
        };
        switch (drawSavedGameList(*state.browser, painter, "Load Empire###loadempire", nullptr)) {
        case 1: {
            // Copied, not referenced: addEmpireFromFile destroys the browser and still reads the
            // file name from the path afterwards.
            std::filesystem::path const chosen = state.browser->chosenPath;
            merge(request, addEmpireFromFile(state, rules, form, chosen));
            break;
        }
        case 2: state.browser.reset(); break;
        default: break;
        }
    }
    // Comes before the popups are drawn, so one opened here, such as "Invalid Empire" after a
    // browser choice, can show in this same frame.
    merge(request, openPendingPopup(rules, form, state));

    // Both messages share popupText. That works because pendingPopup holds one name at a time and
    // the text is set along with it.
    drawMessage(painter, kInvalidEmpire, state.popupText);
    drawMessage(painter, kInvalidPassword, state.popupText);
    merge(request, drawPasswordPopup(painter, form, state));
    merge(request, drawSaveDesignsPopup(painter, rules, form, state));
    drawSaveEmpirePopup(painter, rules, state);

    if (state.computerPlayers.open) {
        // The picker works on a copy, and the form changes only when it returns true. A choice
        // left empty becomes a default ComputerPlayer.
        std::optional<game::ComputerPlayer> value = form.computerPlayer;
        ComputerPlayerPickerOptions const options{
            "Computer Players", "Who plays the computer empires that have no player of their own?", false, "", nullptr};
        if (drawComputerPlayerPicker(state.computerPlayers, menu, rules, value, options)) {
            form.computerPlayer = value.value_or(game::ComputerPlayer{});
        }
    }
    return request;
}

}  // namespace vastrel::client::classic
