// The Save Game window's frame: the name field, the outcome lines, the list
// of the folder's saved games, the button column, and the questions and
// popups drawn after it in the dialog's own id stack.

#include "client/classic/windows/game/save_game_screen.h"

#include "client/classic/kit/centred_popup.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/save_popups.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/kit/notice_box.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/model/empire.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <system_error>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Wide enough for "Save for FC Saga" whole in the classic button font.
constexpr float kColumnWidth = 170;
// Each limit serves two fields: this one the save name and the classic file name, the next one the
// two folder fields.
constexpr std::size_t kNameLength = 80;
constexpr std::size_t kFolderLength = 1024;
constexpr float kRowStep = 16;
// In classic pixels, as the widths below are; multiplied by the interface scale where the rows are
// laid out.
constexpr float kDateFromRight = 130;
constexpr float kErrorWidth = 300;
constexpr float kFolderWidth = 400;
constexpr float kClassicWidth = 460;
constexpr float kButtonHeight = 26;
constexpr ImVec4 kLabelColour(125 / 255.0F, 159 / 255.0F, 255 / 255.0F, 1.0F);
constexpr ImVec4 kFailedColour(1.0F, 0.5F, 0.45F, 1.0F);

// The text goes through "%s" so that a percent sign in it is not read as a format.
void label(char const* text) { ImGui::TextColored(kLabelColour, "%s", text); }

// The width of each of `count` buttons sharing the line, in classic pixels.
ImVec2 sharedButton(Painter const& painter, int count) {
    // Spacing and available width are in screen pixels, the result in classic ones. Three buttons
    // in 800 pixels with a spacing of 8 at scale 2 get (800 - 16) / 3 / 2, about 130.7 each.
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    float const room = ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(count - 1);
    return ImVec2(room / static_cast<float>(count) / painter.uiScale(), kButtonHeight);
}

std::string defaultName(ClassicSession const& session) {
    // When the empire is not found the name is a space and the date; trimSpaces drops that space
    // when the game is saved.
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    return core::format("{} {}", empire != nullptr ? empire->name : std::string(), gameDate(session.state.turn));
}

// Equal paths match without touching the disk, so a folder that does not exist yet still equals
// itself. Otherwise the file system decides, and a failed comparison counts as different, which at
// worst shows the "Saving in" line needlessly.
bool sameFolder(fs::path const& a, fs::path const& b) {
    if (a == b) return true;
    std::error_code error;
    bool const same = fs::equivalent(a, b, error);
    return !error && same;
}

}  // namespace

bool SaveGameScreen::draw(UiContext& ui) {
    Dialog dialog(ui, "Save Game###save-game", DialogSize::Portrait, kColumnWidth);
    // Leaves before firstFrame_ is cleared, so the name field still gets the keyboard on the first
    // frame that is really drawn.
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    // True for just the one frame in which the default name is put back; drawContent uses it to
    // reload a field being edited.
    refilled_ = false;
    // Tests for a truly empty name: one of spaces alone is left as typed, and "Save" is greyed for
    // it instead.
    if (name.empty() && ui.session != nullptr) {
        name = defaultName(*ui.session);
        refilled_ = true;
    }
    // Must come before the scan below, which reads `folder`.
    if (folder.empty()) folder = savedGamesFolder();
    // `listed` keeps a folder without saved games from being scanned again on every frame.
    if (files.empty() && !listed) listFolder();

    dialog.content();
    drawContent(ui);
    drawButtons(ui, dialog);
    bool const close = dialog.closeButton();
    // The child has to end before drawPopups: Dear ImGui builds a popup's id from the current
    // window's id stack, so opening and drawing it must happen at the same level. That is why the
    // buttons only note a request in toOpen_.
    dialog.endChild();
    drawPopups(ui);
    firstFrame_ = false;
    return !close;
}

void SaveGameScreen::drawContent(UiContext& ui) {
    Painter const painter = ui.painter();
    label("Save as");
    // Has to be taken in the same window and id scope as the field below, or it would not match
    // the active item.
    ImGuiID const fieldId = ImGui::GetID("##name");
    // A field being edited shows its own copy: the default name put back
    // into an emptied field is shown at once, selected, so typing replaces it.
    if (refilled_ && ImGui::GetActiveID() == fieldId) {
        if (ImGuiInputTextState* const state = ImGui::GetInputTextState(fieldId)) state->ReloadUserBufAndSelectAll();
    }
    // Enter ends the edit; the field takes the keyboard back, so that a
    // second Enter is not the dialog's "Close".
    if (firstFrame_ || refocus_) ImGui::SetKeyboardFocusHere();
    // The focus call applies to the next widget, so nothing that takes focus may be put between it
    // and the name field.
    refocus_ = false;
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool const entered = inputString("##name", name, kNameLength, ImGuiInputTextFlags_EnterReturnsTrue);
    // Enter does not pass through the "Save" button, so the button's test for a blank name is
    // repeated here.
    if (entered && !trimSpaces(name).empty()) pressSave(ui);
    // Must follow pressSave: if that asked for a box, toOpen_ is set and the field must not take
    // the keyboard from it.
    if (entered && toOpen_ == nullptr) refocus_ = true;
    saveResultLine(error, false);
    if (!savedAs.empty()) saveResultLine(core::format("Saved as {}", savedAs), true);
    if (!sameFolder(folder, savedGamesFolder())) {
        std::string const line = core::format("Saving in {}", core::pathToUtf8(folder));
        greyWrappedText(line);
        script::recordLastItem(line);
    }
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Text, kLabelColour);
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted("Saved games (click one to reuse its name)");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    beginRows(painter, "##saves", ImGui::GetContentRegionAvail(), kRowStep);
    if (files.empty()) {
        greyText("No saved games yet.");
    } else {
        float const s = painter.uiScale();
        ImDrawList* const drawList = ImGui::GetWindowDrawList();
        float const right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
        ImU32 const white = ImGui::GetColorU32(ImGuiCol_Text);
        for (std::size_t i = 0; i < files.size(); ++i) {
            SavedGameRow const& row = files[i];
            // At scale 1 a date 100 wide starts 130 from the right edge, while one 150 wide starts
            // 152 from it, being the text and a margin of 2.
            std::string const time = fileTimeText(row.time);
            // A date longer than its column is set against the right edge.
            float const dateX = right - std::max(kDateFromRight * s, ImGui::CalcTextSize(time.c_str()).x + 2 * s);
            // Each row uses the label "##save", so the row number is what gives it an id of its
            // own.
            ImGui::PushID(static_cast<int>(i));
            // The name is drawn, not used as a label: a file's name may hold
            // what Dear ImGui reads as an id.
            ImVec2 const at = ImGui::GetCursorScreenPos();
            // A click just fills in the name. Writing over that file still takes "Save" and a yes
            // to the question.
            if (ImGui::Selectable("##save", row.name == name)) name = row.name;
            script::recordLastItem(row.name);
            ImVec2 const min = ImGui::GetItemRectMin();
            // The name ends in an ellipsis a space before the date (both
            // white, they would read as one), whole in a tooltip.
            float const gap = std::max(4 * s, ImGui::CalcTextSize(" ").x);
            // The width is worked out in screen pixels and divided by the scale. With the row at
            // 0, the date at 270, a gap of 4 and scale 1, the name has 270 - 4 - 2 = 264.
            drawEllipsized(drawList, s, ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(at.x + 2 * s, min.y),
                           (dateX - gap - at.x - 2 * s) / s, white, row.name);
            drawList->AddText(ImVec2(dateX, min.y), white, time.data(), time.data() + time.size());
            ImGui::PopID();
        }
    }
    endRows(painter);
}

void SaveGameScreen::drawButtons(UiContext& ui, Dialog& dialog) {
    dialog.buttons();
    if (dialog.button("Save", !trimSpaces(name).empty())) pressSave(ui);
    if (dialog.button("Change Folder")) {
        // Starts from the folder in use and drops the last refusal, so the popup opens without an
        // old error.
        folderEdit = core::pathToUtf8(folder);
        folderError.clear();
        toOpen_ = kChangeFolderPopup;
        toOpenIsBox_ = false;
    }
    if (dialog.button("Save for FC Saga", classicSaveAllowed(ui.session))) {
        // Needed before drawPopups, which opens and draws the popup later in this same frame.
        startClassicSave();
        toOpen_ = kClassicSavePopup;
        toOpenIsBox_ = false;
    }
}

// Shared by the button and the Enter key. Without a session, or when startSave asks nothing,
// toOpen_ stays untouched, and drawContent reads that as leave to take the keyboard back.
void SaveGameScreen::pressSave(UiContext& ui) {
    if (ui.session == nullptr) return;
    switch (startSave(*ui.session)) {
    case Asked::Overwrite: toOpen_ = kOverwriteBox; break;
    case Asked::InvalidName: toOpen_ = kInvalidNameBox; break;
    case Asked::Nothing: return;
    }
    toOpenIsBox_ = true;
}

void SaveGameScreen::drawPopups(UiContext& ui) {
    // Taking the request clears it, so a popup is opened once and not again on each later frame
    // after the player closes it.
    if (char const* const id = std::exchange(toOpen_, nullptr)) {
        if (toOpenIsBox_) {
            openBox(id);
        } else {
            ImGui::OpenPopup(id);
        }
    }
    std::string const saveName = trimSpaces(name);
    std::string const question = core::format("A saved game named \"{}\" exists. Replace it?", saveName);
    // The name is read anew on the frame of the answer and save checks nothing, so validity is
    // tested again. targetOf finds the existing file again, whatever its letter case.
    if (ui.yesNoBox(kOverwriteBox, question) == true && ui.session != nullptr && isValidSaveName(saveName)) {
        save(*ui.session, targetOf(saveName), saveName);
    }
    noticeBox(ui, kInvalidNameBox, kInvalidFileName, kErrorWidth, false);
    drawFolderPopup(ui);
    drawClassicPopup(ui);
}

void SaveGameScreen::drawFolderPopup(UiContext& ui) {
    Painter const painter = ui.painter();
    if (!beginCentredPopup(painter, kChangeFolderPopup, kFolderWidth)) return;
    label("Folder");
    // On the first frame only; asking on every frame would pull the keyboard back from the
    // buttons.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool const entered = inputString("##savefolder", folderEdit, kFolderLength, ImGuiInputTextFlags_EnterReturnsTrue);
    if (!folderError.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kFailedColour);
        ImGui::TextUnformatted(folderError.c_str());
        ImGui::PopStyleColor();
        script::recordLastItem(folderError);
    }
    ImVec2 const button = sharedButton(painter, 3);
    // The button stands before `entered` on purpose: the other way round, Enter would skip the
    // call and the button would not be drawn that frame. "Cancel" below and both buttons of the
    // classic popup keep the same order.
    bool const confirmed = classicButton(painter, "OK##folder", button) || entered;
    ImGui::SameLine();
    // Fills in the field without choosing the folder; "OK" or Enter is still needed.
    if (classicButton(painter, "Default##folder", button)) folderEdit = core::pathToUtf8(savedGamesFolder());
    ImGui::SameLine();
    bool const cancelled = classicButton(painter, "Cancel##folder", button) ||
                           ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    // A refused folder leaves the popup open with folderError set, so the player can correct the
    // text.
    if ((confirmed && chooseFolder()) || cancelled) ImGui::CloseCurrentPopup();
    endCentredPopup();
}

void SaveGameScreen::drawClassicPopup(UiContext& ui) {
    Painter const painter = ui.painter();
    if (!beginCentredPopup(painter, kClassicSavePopup, kClassicWidth)) return;
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted("Writes this game as a saved game of the original Farcourt Saga, for its Load Game. The "
                           "game here, and its Vastrel saves, stay as they are.");
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    label("Folder");
    ImGui::SetNextItemWidth(-FLT_MIN);
    (void)inputString("##classicfolder", classicFolder, kFolderLength);
    label("File name");
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-FLT_MIN);
    bool const entered = inputString("##classicname", classicName, kNameLength, ImGuiInputTextFlags_EnterReturnsTrue);
    // Worked out after both fields are drawn, so the warning below matches what was typed this
    // frame.
    fs::path const target = classicTarget();
    if (!classicSaveName(classicName).empty()) {
        std::error_code ignored;
        // The classic popup asks no question before replacing a file; this line is the notice. It
        // also appears after a successful save, since the file is then there. A link with no
        // target counts too, as in startSave.
        if (fs::exists(fs::symlink_status(target, ignored))) {
            std::string const line =
                core::format("{} exists and will be replaced.", core::pathToUtf8(target.filename()));
            greyWrappedText(line);
            script::recordLastItem(line);
        }
    }
    saveResultLine(classicMessage, classicSaved);
    for (std::string const& note : classicNotes) bulletText(note);
    ImGui::Spacing();
    ImVec2 const button = sharedButton(painter, 2);
    bool const saveNow = classicButton(painter, "Save##classicsave", button) || entered;
    ImGui::SameLine();
    bool const close = classicButton(painter, "Close##classicsave", button) || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    // Runs after the outcome lines are drawn, so the message and notes show from the next frame.
    // The popup stays open for them, and the picture check is built anew from the empires of that
    // moment.
    if (saveNow && ui.session != nullptr) saveClassic(*ui.session, installedPictureCheck(ui));
    if (close) ImGui::CloseCurrentPopup();
    endCentredPopup();
}

// An empty text leaves `name` empty, and the first drawn frame then fills in the default one.
std::unique_ptr<Screen> makeSaveGameScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<SaveGameScreen>(std::move(args.text));
}

}  // namespace vastrel::client::classic
