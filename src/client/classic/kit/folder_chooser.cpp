/*
 * Runs a modal folder picker on state kept in a SavedGameList, redrawn and tested for input every
 * frame while the popup is open. Each way of moving (a drive, a row, Enter in the text field,
 * Default) ends in showChooserFolder, which resets the shown path, the rows, the typed text and
 * the message together. The list's own folder changes in confirm alone, so leaving by Cancel or
 * Escape drops the browsing. File system calls here take an error code, so an unreadable folder
 * ends in an empty list or a refusal instead of an exception.
 */
#include "client/classic/kit/folder_chooser.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fixed_window.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/small_widgets.h"
#include "client/script/ui_items.h"
#include "client/settings/user_paths.h"
#include "core/control_characters.h"
#include "core/environment.h"
#include "core/text_encoding.h"
#include "ruleset/ascii.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Width and height are classic pixels; drawing code multiplies them by the painter's scale to get
// points.
constexpr float kWidth = 400;
constexpr float kHeight = 500;
constexpr float kRowHeight = 18;
constexpr std::size_t kLongestTypedFolder = 1024;
// The popup's id as well as its drawn title: whatever opens the popup must use this same text.
constexpr char const* kPopup = "Select Directory";
constexpr char const* kNoSuchFolder = "There is no such folder.";
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kWarningColor = IM_COL32(255, 128, 100, 255);

// The error code overload makes a missing or unreadable path count as no folder instead of
// throwing.
bool isFolder(std::filesystem::path const& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// True for "/home" and false for "/" alone, which has no parent to climb to.
bool belowRoot(std::filesystem::path const& path) { return path.has_relative_path(); }

// The root name where there is one, else the root directory: "C:\Games" gives "c:" on Windows and
// "/home/a" gives "/" on Linux. Lower case, to be compared with the lowered entries of the drive
// box.
std::string driveText(std::filesystem::path const& path) {
    std::filesystem::path const root = path.has_root_name() ? path.root_name() : path.root_directory();
    return ruleset::asciiLower(core::pathToUtf8(root));
}

// Passes the end explicitly because a string_view need not end in a null.
void drawText(ImDrawList* drawList, ImFont* font, float size, ImVec2 at, ImU32 colour, std::string_view shown) {
    drawList->AddText(font, size, at, colour, shown.data(), shown.data() + shown.size());
}

}  // namespace

bool folderNameLess(std::string_view a, std::string_view b) {
    int const folded = compareFolded(a, b, [](char c) { return ruleset::asciiLower(c); });
    if (folded != 0) return folded < 0;
    // Names equal but for case are ordered by their raw bytes, so that only identical names tie:
    // "Data" comes before "data", as 'D' is 68 and 'd' is 100.
    return compareFolded(a, b, [](char c) { return c; }) < 0;
}

void showChooserFolder(SavedGameList& list, std::filesystem::path const& folder) {
    std::error_code error;
    std::filesystem::path shown = std::filesystem::absolute(folder, error);
    // When no absolute form can be had, the folder is shown as it was given.
    shown = error ? folder : shown.lexically_normal();
    // A trailing separator leaves an empty last part: "/home/a/" becomes "/home/a". Otherwise the
    // parent taken for ".." would be "/home/a" again and the first click would climb nowhere.
    if (belowRoot(shown) && shown.filename().empty()) shown = shown.parent_path();
    list.chooserFolder = shown;

    list.folderNames.clear();
    std::filesystem::directory_iterator entries(shown, error);
    if (!error) {
        for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            if (error) break;
            // An entry whose type can't be read is skipped by its own error code, without ending
            // the walk.
            std::error_code typeError;
            if (!entries->is_directory(typeError) || typeError) continue;
            list.folderNames.push_back(core::pathToUtf8(entries->path().filename()));
        }
    }
    std::sort(list.folderNames.begin(), list.folderNames.end(),
              [](std::string const& a, std::string const& b) { return folderNameLess(a, b); });
    // Inserted after sorting, since a name such as "!old" would sort ahead of "..". A root gets no
    // such row.
    if (belowRoot(shown)) list.folderNames.insert(list.folderNames.begin(), "..");
    // Must stay the exact text of chooserFolder: confirm compares the two to learn whether the
    // user has typed something else.
    list.typedText = core::pathToUtf8(shown);
    list.message.clear();
}

std::optional<std::filesystem::path> typedChooserFolder(SavedGameList& list) {
    // Only ever tested as a path: the typed text goes nowhere else.
    std::filesystem::path const typed = core::pathFromUtf8(list.typedText);
    // Empty text is refused before the path is tested. Success leaves the old message alone;
    // showChooserFolder is what clears it.
    if (list.typedText.empty() || !isFolder(typed)) {
        list.message = kNoSuchFolder;
        return std::nullopt;
    }
    return typed;
}

std::vector<std::string> chooserDrives() {
    std::vector<std::string> drives;
#ifdef _WIN32
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::string const drive{letter, ':'};
        std::error_code error;
        // The backslash matters: "c:" alone means the current folder of that drive, not its root.
        std::filesystem::file_status const status = std::filesystem::status(drive + "\\", error);
        // Other results count as a drive, including a root that exists but whose type can't be
        // told.
        if (status.type() != std::filesystem::file_type::not_found &&
            status.type() != std::filesystem::file_type::none)
            drives.push_back(drive);
    }
#else
    // Linux has no drive letters: the root, the home folder and, where the
    // player keeps Vastrel's files elsewhere, the user folder stand in.
    auto offer = [&drives](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // Compared after the trailing slashes are gone, so "/home/a/" and "/home/a" make one
        // entry.
        if (folder.empty() || std::find(drives.begin(), drives.end(), folder) != drives.end()) return;
        if (isFolder(core::pathFromUtf8(folder))) drives.push_back(std::move(folder));
    };
    offer("/");
    if (std::optional<std::string> const home = core::environmentVariable("HOME")) offer(*home);
    std::error_code error;
    std::filesystem::path const user = std::filesystem::absolute(userFolder(), error);
    if (!error) offer(core::pathToUtf8(user.lexically_normal()));
#endif
    return drives;
}

namespace {

void driveBox(SavedGameList& list, Painter const& painter) {
    float const s = painter.uiScale();
    std::string const preview = driveText(list.chooserFolder);
    ImGui::SetNextItemWidth(308 * s);
    // The drives are looked up only while the box is open, but then on every frame.
    if (ImGui::BeginCombo("##drive", core::escapeControlCharacters(preview).c_str())) {
        std::optional<std::string> chosen;
        for (std::string const& drive : chooserDrives()) {
            bool const selected = ruleset::asciiLower(drive) == preview;
            if (ImGui::Selectable(core::escapeControlCharacters(drive).c_str(), selected)) chosen = drive;
        }
        ImGui::EndCombo();
        // The move waits until the combo is closed off, so the folder state doesn't change among
        // its entries.
        if (chosen) {
            std::string target = *chosen;
            // A bare "d:" would be relative to that drive's current folder; "d:\" is its root. An
            // entry like "/" is left as it is.
            if (!target.empty() && target.back() == ':') target += '\\';
            showChooserFolder(list, core::pathFromUtf8(target));
        }
    } else {
        script::recordLastItem("##drive");
    }
}

void folderRows(SavedGameList& list, Painter const& painter) {
    float const s = painter.uiScale();
    ImFont* const body = painter.fonts->body;
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    float const width = ImGui::GetContentRegionAvail().x;
    // A click is only noted in the loop. Moving at once would rebuild folderNames while `name`
    // refers into it and the clipper still counts the old rows.
    std::optional<std::filesystem::path> target;
    ImGuiListClipper clipper;
    // Only rows in view are built. The height given here must match that of the buttons below, or
    // the rows drift from their scroll position.
    clipper.Begin(static_cast<int>(list.folderNames.size()), kRowHeight * s);
    while (clipper.Step()) {
        for (int j = clipper.DisplayStart; j < clipper.DisplayEnd; ++j) {
            std::string const& name = list.folderNames[static_cast<std::size_t>(j)];
            // The rows share one label, so the index is what keeps their ids apart.
            ImGui::PushID(j);
            ImGui::InvisibleButton("##folder-row", ImVec2(width, kRowHeight * s),
                                   ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight |
                                       ImGuiButtonFlags_MouseButtonMiddle);
            // Reacts to the press of any of the three buttons, not to the release that
            // InvisibleButton's own result reports.
            bool const pressed = ImGui::IsItemHovered() &&
                                 (ImGui::IsMouseClicked(ImGuiMouseButton_Left) ||
                                  ImGui::IsMouseClicked(ImGuiMouseButton_Right) ||
                                  ImGui::IsMouseClicked(ImGuiMouseButton_Middle));
            if (pressed) {
                // The path is built from the raw name; the escaped form below is only for showing
                // and recording.
                target = name == ".." ? list.chooserFolder.parent_path()
                                      : list.chooserFolder / core::pathFromUtf8(name);
            }
            ImGui::PopID();
            std::string const shown = core::escapeControlCharacters(name);
            script::recordLastItem(shown);
            ImVec2 const min = ImGui::GetItemRectMin();
            ImVec2 const max = ImGui::GetItemRectMax();
            // Cuts a long name at the edge of its row.
            ImVec4 const clip(min.x, min.y, max.x, max.y);
            drawList->AddText(body, 13 * s, ImVec2(min.x + 4 * s, min.y + 1 * s), kWhite, shown.data(),
                              shown.data() + shown.size(), 0, &clip);
        }
    }
    if (target) showChooserFolder(list, *target);
}

void confirm(SavedGameList& list) {
    std::optional<std::filesystem::path> chosen;
    // Unedited text keeps the path itself instead of one rebuilt from text. Text edited but not
    // entered is tested first, so OK works without pressing Enter in the field.
    if (list.typedText == core::pathToUtf8(list.chooserFolder)) {
        chosen = list.chooserFolder;
    } else {
        chosen = typedChooserFolder(list);
    }
    // A refused folder leaves the popup open, with the message set for the next frame.
    if (!chosen) return;
    list.folder = *chosen;
    // Scan state and status text belonged to the previous folder.
    list.scanned = false;
    list.status.clear();
    ImGui::CloseCurrentPopup();
}

}  // namespace

void drawFolderChooser(SavedGameList& list, Painter const& painter) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // Centred on whole classic pixels: a layout 801 wide gives 200.5, floored to 200.
    float const left = std::floor((layout.width - kWidth) / 2);
    float const top = std::floor((layout.height - kHeight) / 2);
    auto const at = [&](float x, float y) { return painter.toScreen(left + x, top + y); };
    float const s = painter.uiScale();

    ImGui::SetNextWindowPos(at(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth * s, kHeight * s));
    pushFixedWindowStyle();
    if (!ImGui::BeginPopupModal(kPopup, nullptr, kFixedWindowFlags)) {
        // A closed popup needs no EndPopup, but the three pushed styles must still be popped.
        ImGui::PopStyleVar(kFixedWindowStyleCount);
        return;
    }
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    painter.drawFrame(drawList, ClassicRect{left, top, left + kWidth, top + kHeight}, nullptr, 0, false);
    ImFont* const body = painter.fonts->body;
    drawText(drawList, painter.fonts->button, 17 * s, at(10, 10), kWhite, kPopup);
    // On its first frame the popup starts from the list's current folder, before the drive box and
    // rows read the state.
    if (ImGui::IsWindowAppearing()) showChooserFolder(list, list.folder);

    drawText(drawList, body, 13 * s, at(12, 42), kLabelColor, "Drive");
    ImGui::SetCursorScreenPos(at(80, 38));
    driveBox(list, painter);
    drawText(drawList, body, 13 * s, at(12, 66), kLabelColor, "Directory");
    outlineRect(painter.scale, painter.pixelsPerPoint, drawList, at(10, 82), at(390, 382), kFrameInnerColor);
    ImGui::SetCursorScreenPos(at(11, 83));
    beginRows(painter, "##folders", ImVec2(378 * s, 298 * s), kRowHeight);
    folderRows(list, painter);
    endRows(painter);

    drawText(drawList, body, 13 * s, at(12, 392), kLabelColor, "Current Directory");
    ImGui::SetCursorScreenPos(at(10, 408));
    ImGui::SetNextItemWidth(380 * s);
    bool const entered =
        inputString("##folder", list.typedText, kLongestTypedFolder, ImGuiInputTextFlags_EnterReturnsTrue);
    if (entered) {
        if (std::optional<std::filesystem::path> const typed = typedChooserFolder(list)) showChooserFolder(list, *typed);
    }
    if (!list.message.empty()) {
        drawText(drawList, body, 13 * s, at(12, 434), kWarningColor, list.message);
        script::recordItem(list.message, at(12, 434), at(388, 450));
    }

    ImGui::SetCursorScreenPos(at(12, 462));
    bool const ok = classicButton(painter, "OK", ImVec2(121, 26));
    ImGui::SetCursorScreenPos(at(139, 462));
    // Moves the chooser only; the list keeps its folder until confirmed.
    if (classicButton(painter, "Default", ImVec2(121, 26))) showChooserFolder(list, list.defaultFolder);
    ImGui::SetCursorScreenPos(at(266, 462));
    bool const cancelled = classicButton(painter, "Cancel", ImVec2(121, 26));

    bool const enterKey =
        ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false);
    bool const idle = !ImGui::IsAnyItemActive();
    // Enter in the text field sets `entered` and moves the chooser; without that test the same key
    // press would also confirm and close. An active item or text input likewise keeps its Enter.
    if (ok || (enterKey && !entered && !ImGui::GetIO().WantTextInput && idle)) {
        confirm(list);
    } else if (cancelled || (ImGui::IsKeyPressed(ImGuiKey_Escape, false) && idle)) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
    ImGui::PopStyleVar(kFixedWindowStyleCount);
}

}  // namespace vastrel::client::classic
