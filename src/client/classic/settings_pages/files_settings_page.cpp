// The Files page: where the user's files live, a portable copy with the
// offer to copy the files across, and the saved games' folder.
#include "client/classic/settings_pages/sound_modding_files_pages.h"

#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "client/settings_pages/settings_page_parts.h"
#include "core/format.h"
#include "core/portable.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"

#include <SDL3/SDL.h>
#include <imgui.h>

#include <cfloat>
#include <string>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

constexpr float kWrapWidth = 520;
constexpr float kDialogWidth = 560;
constexpr float kFieldWidth = 360;
constexpr float kButtonHeight = 26;
// Channels run from 0 to 1, so 140 of 255 becomes about 0.55.
constexpr ImVec4 kErrorColour{1.0f, 140 / 255.0f, 115 / 255.0f, 1.0f};
constexpr ImVec4 kStatusColour{1.0f, 217 / 255.0f, 115 / 255.0f, 1.0f};
// Each name is both the popup's title and its ImGui identity: the openBox call and BeginPopupModal
// must use the same text, or the box never appears.
constexpr char const* kMoveDialog = "Move Vastrel's Files";
constexpr char const* kCannotUseBox = "Vastrel's Folder Cannot Be Used";

// There is one pop for either push, so a call gives a colour or asks for dim text, not both. A
// wrap of 0 means the window's right edge. The text is passed by its two ends, so it needs no
// terminating null and a percent sign in it is printed as it is.
void wrapped(std::string_view text, float wrap, ImVec4 const* colour = nullptr, bool dim = false) {
    if (colour != nullptr) ImGui::PushStyleColor(ImGuiCol_Text, *colour);
    if (dim) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::PushTextWrapPos(wrap);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    if (colour != nullptr || dim) ImGui::PopStyleColor();
}

// Called on every draw of the page, whether or not the dialog is open; BeginPopupModal returns
// false while it is closed, and EndPopup must then not be called.
void moveDialog(FilesPageState& state, float scale) {
    // Without boxes the question counts as cancelled: nothing changes.
    if (takeSuppressedBox(kMoveDialog)) return;
    // Equal least and greatest widths fix the width, while the height is free to follow the
    // wrapped text.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kDialogWidth * scale, 0), ImVec2(kDialogWidth * scale, FLT_MAX));
    if (!ImGui::BeginPopupModal(kMoveDialog, nullptr,
                                ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize |
                                    ImGuiWindowFlags_NoSavedSettings)) {
        return;
    }
    wrapped(state.pendingPortable
                ? "From now on Vastrel keeps your saved games, settings, logs, mods and history in the folder "
                  "\"userdata\" beside the program, so that they go wherever its folder goes:"
                : "From now on Vastrel keeps your saved games, settings, logs, mods and history in your user folder "
                  "again:",
            0);
    wrapped(core::pathToUtf8(state.targetFolder), 0, &pages::kHeadingColour);
    ImGui::Spacing();
    wrapped("Copy your files there from the folder used until now?", 0);
    wrapped(core::pathToUtf8(state.previousFolder), 0, &pages::kHeadingColour);
    ImGui::Spacing();
    wrapped("Nothing is deleted or replaced: the files in the folder used until now stay as they are, and a file "
            "the new folder already has is kept. The log of this run stays where it is until Vastrel starts again.",
            0, nullptr, true);
    ImGui::Spacing();
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    // Three equal buttons share the row after its two gaps: with 544 available and a spacing of 8,
    // each is (544 - 16) / 3 = 176 wide.
    ImVec2 const button((ImGui::GetContentRegionAvail().x - 2 * spacing) / 3, kButtonHeight * scale);
    if (ImGui::Button("Copy and Switch", button)) {
        // Runs to its end within this frame, copying included. The dialog closes whether or not
        // the switch succeeded, and the outcome appears in the page's status line.
        applyUserFolderSwitch(true);
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Switch Only", button)) {
        applyUserFolderSwitch(false);
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    // Cancelling leaves the pending values in the state, which does no harm: the next click on the
    // check box overwrites them before the dialog shows again.
    if (ImGui::Button("Cancel", button) || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void cannotUseBox(FilesPageState const& state, float scale) {
    if (takeSuppressedBox(kCannotUseBox)) {
        // With boxes suppressed the explanation goes to the log, so the reason is not lost.
        logNoBox(kCannotUseBox, state.cannotUseMessage);
        return;
    }
    ImGui::SetNextWindowSizeConstraints(ImVec2(kDialogWidth * scale, 0), ImVec2(kDialogWidth * scale, FLT_MAX));
    if (!ImGui::BeginPopupModal(kCannotUseBox, nullptr,
                                ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize |
                                    ImGuiWindowFlags_NoSavedSettings)) {
        return;
    }
    wrapped(state.cannotUseMessage, 0);
    ImGui::Spacing();
    bool const keys = ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false) ||
                      ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    // The button stands first in the condition so that it is still drawn in the frame in which a
    // key closes the box.
    if (ImGui::Button("OK", ImVec2(ImGui::GetContentRegionAvail().x, kButtonHeight * scale)) || keys) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void yourFiles(FilesPageState& state, float scale, float wrap) {
    pages::sectionHeading("Your files");
    ImGui::TextUnformatted("Saved games, settings, logs, mods and history are kept in:");
    UserFolderChoice const folder = userFolderChoice();
    wrapped(core::pathToUtf8(folder.path), wrap, &pages::kHeadingColour);
    // Recorded under the kind of folder and not its path, so the name is the same whichever
    // computer the page is drawn on.
    script::recordItem("user-folder:" + std::string(core::userFolderKindName(folder.kind)), ImGui::GetItemRectMin(),
                       ImGui::GetItemRectMax());
    switch (folder.kind) {
    case core::UserFolderKind::EnvironmentVariable:
        wrapped("The folder the environment variable VASTREL_USER_DIR names. It comes before the setting below.",
                wrap, nullptr, true);
        break;
    case core::UserFolderKind::Portable:
        wrapped("Vastrel's own folder: the file portable.txt beside the program makes this copy keep its files "
                "beside it.",
                wrap, nullptr, true);
        break;
    case core::UserFolderKind::System:
        wrapped("Your user folder: the place this system keeps programs' files for your account.", wrap, nullptr,
                true);
        break;
    }
    if (ImGui::Button("Open Folder")) {
        // SDL_OpenURL expects a URL, so the path is turned into a file address first. Only a
        // failure writes a status; a folder that opens leaves the previous line standing.
        std::string const address = fileAddress(folder.path);
        if (!SDL_OpenURL(address.c_str())) {
            state.statusText = core::format("The folder could not be opened: {}", SDL_GetError());
            state.statusIsError = true;
        }
    }

    pages::sectionHeading("A portable copy");
    fs::path const program = core::programFolder();
    // Read afresh from the program's folder at each draw, and a click flips only this local copy.
    // After a cancel or a failure the box therefore shows the real state again without any code to
    // restore it.
    bool portable = !program.empty() && core::isPortable(program);
    // The environment variable outranks the marker, so ticking the box would have no visible
    // effect while it is set. Without a known program folder there is nowhere to put the marker.
    bool const enabled = folder.kind != core::UserFolderKind::EnvironmentVariable && !program.empty();
    ImGui::BeginDisabled(!enabled);
    if (pages::wrappedCheckbox("Keep saves and settings in Vastrel's folder", portable, kWrapWidth * scale)) {
        // choosePortable runs before either box opens and fills in the folders or the message
        // which that box then shows.
        openBox(choosePortable(state, program, portable) ? kMoveDialog : kCannotUseBox);
    }
    ImGui::EndDisabled();
    wrapped(core::format("Keeps everything above in the folder \"userdata\" beside the program ({}) instead of your "
                         "user folder, so that it goes wherever the program's folder goes: a copy on a USB stick, "
                         "or one of several copies. The file portable.txt beside the program marks such a copy; "
                         "deleting it does the same as unticking this. When you switch, Vastrel offers to copy your "
                         "files across and never deletes any.",
                         program.empty() ? std::string("unknown") : core::pathToUtf8(program)),
            wrap, nullptr, true);
    // Both boxes are drawn from the function that opens them, so their names resolve to the same
    // ImGui IDs, and after EndDisabled, so their buttons are never greyed out.
    moveDialog(state, scale);
    cannotUseBox(state, scale);
}

void savedGames(FilesPageState& state, float scale, float wrap, game::Rules const* rules) {
    pages::sectionHeading("Saved games");
    ImGui::TextUnformatted("Saves folder");
    ImGui::SetNextItemWidth(kFieldWidth * scale);
    // With this flag the field reports true only in the frame in which Enter is pressed, so
    // half-typed paths are not tried.
    bool const entered =
        inputString("##savesfolder", state.savesFolderEdit, kSavesFolderLength, ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::SameLine();
    // The button comes first here too: were `entered` tested first, the button would be missing
    // for the frame in which Enter is pressed.
    if (ImGui::Button("Use") || entered) useSavesFolder(state, classicInstallFolder(rules));
    ImGui::SameLine();
    if (ImGui::Button("Default")) useDefaultSavesFolder(state);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextUnformatted("In use:");
    ImGui::PopStyleColor();
    ImGui::SameLine();
    // Resolves the stored setting and not the field, so text typed but not yet applied does not
    // show as in use. Wrap positions count from the window's left edge, hence the cursor's
    // position is added to the width.
    wrapped(core::pathToUtf8(savesFolder(userFolder(), settings().saves_folder)),
            ImGui::GetCursorPosX() + 470 * scale);
    wrapped("Save Game, the autosaves, Load Game and Resume Game use this folder: empty for \"saves\" in the folder "
            "above. A folder written without its drive or root lies in the folder above, and goes with it. Vastrel "
            "never writes in the game's own folder; Save for FC Saga (in Save Game) writes games for the original "
            "where you choose.",
            wrap, nullptr, true);
    if (!state.statusText.empty()) {
        ImGui::Spacing();
        wrapped(state.statusText, wrap, state.statusIsError ? &kErrorColour : &kStatusColour);
        script::recordLastItem(state.statusText);
        // The page is taller than its room: a new result is scrolled to,
        // or a click on "Use" would seem to do nothing.
        if (state.statusDrawn != state.statusText) {
            // Brings the line to the bottom edge of the view. The text is then remembered, so the
            // page scrolls once per new message and the player can scroll away from it afterwards.
            ImGui::SetScrollHereY(1.0f);
            state.statusDrawn = state.statusText;
        }
    }
}

}  // namespace

void drawFilesSettingsPage(float scale, game::Rules const* rules) {
    FilesPageState& state = filesPageState();
    // Filled once per run of the program. Refilling it at each draw would overwrite what the
    // player is typing.
    if (!state.fieldTaken) {
        state.fieldTaken = true;
        state.savesFolderEdit = settings().saves_folder;
    }
    float const wrap = pages::wrapAt(kWrapWidth * scale);
    // The saved games' part is drawn second because it holds the status line: a result set in the
    // first part is then shown in the same frame.
    yourFiles(state, scale, wrap);
    savedGames(state, scale, wrap, rules);
}

}  // namespace vastrel::client::classic
