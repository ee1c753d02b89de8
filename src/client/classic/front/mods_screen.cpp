/*
 * Lets the player choose and order mods, and hands the choice on to be loaded. The first visible
 * frame scans the folders into a selection; each frame then resolves that selection once, and the
 * list, the text pane and the buttons all read that one result. Presses change the selection, and
 * the rows are rebuilt from it at the start of the next frame's list. Done either passes the
 * chosen names to the menu's callback, whose error text comes back into the text pane, or simply
 * leaves.
 */
#include "client/classic/front/mods_screen.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/session/session_mods.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"
#include "mods/catalog.h"
#include "mods/mod_identity.h"
#include "mods_screen_lines.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kHeadingBlue = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kMissingDot = IM_COL32(220, 70, 60, 255);
constexpr float kColumn = 190;

// The pointer goes into the given vector, so it holds only until the rows are next rebuilt. Null
// means that no row has the id, as after a refresh in which the selected mod vanished.
ModRow const* rowNamed(std::vector<ModRow> const& rows, std::string_view name) {
    auto const found = std::find_if(rows.begin(), rows.end(), [&](ModRow const& row) { return row.id == name; });
    return found == rows.end() ? nullptr : &*found;
}

// Problems are plain texts, so a mod counts as involved when its id stands in one as a word.
bool namedByAProblem(mods::EnabledMods const& resolved, std::string_view name) {
    if (resolved.ok()) return false;
    return std::any_of(resolved.error().begin(), resolved.error().end(),
                       [&](std::string const& problem) { return containsWord(problem, name); });
}

ImFont* textFont(Painter const& painter) {
    return painter.fonts != nullptr && painter.fonts->body != nullptr ? painter.fonts->body : ImGui::GetFont();
}

}  // namespace

ModsScreen::ModsScreen(FrontScreenFactory returnScreen) : back(std::move(returnScreen)) {}

void ModsScreen::makeSelection() {
    SessionMods const& record = sessionMods();
    mods::Catalog catalog = mods::scanModFolders({record.modsFolder, record.bundledFolder}, record.cacheFolder);
    std::vector<std::string> const& settingsList = classicSettings().enabled_mods;
    bool const first = !selection.has_value();
    if (first) {
        selection.emplace();
        selection->reset(std::move(catalog), settingsList);
    } else {
        // The names are copied before the old selection goes. Missing mods are asked for again
        // after the chosen ones, so a refresh does not silently drop them.
        std::vector<std::string> names = selection->chosen();
        names.insert(names.end(), selection->missing().begin(), selection->missing().end());
        // The rows carry package pointers and were built from the old selection, so they are
        // emptied before it is destroyed.
        rows.clear();
        selection.reset();
        selection.emplace();
        selection->reset(std::move(catalog), names, settingsList);
    }
    rows = modRows(*selection);
    if (first) {
        loadError.clear();
        // Only the first scan picks a row by itself. After a refresh the selected id may have no
        // row; the buttons then find none and are disabled.
        if (rowNamed(rows, selected) == nullptr) selected = rows.empty() ? std::string() : rows.front().id;
    }
}

void ModsScreen::draw(MenuContext& menu) {
    menu.drawBackground();
    if (!selection) makeSelection();
    Painter const painter = menu.painter();
    Dialog dialog(painter, "Mods", DialogSize::Standard, kColumn);
    if (!dialog.visible) return;
    // Lessons and input scripts find the screen as they found its stand-in.
    ImVec2 const windowMin = ImGui::GetWindowPos();
    ImVec2 const windowSize = ImGui::GetWindowSize();
    script::recordItem("window:mods", windowMin, ImVec2(windowMin.x + windowSize.x, windowMin.y + windowSize.y));
    // Resolved before the panes are drawn, so the red rows, the load order and the state of Done
    // agree within a frame. A toggle or move made below takes effect here in the next frame.
    resolved = selection->enable();
    float const u = painter.uiScale();
    dialog.content();
    pushClassicFont(painter, textFont(painter), 13);
    ImGui::BeginChild("##mods", ImVec2(236 * u, 270 * u), ImGuiChildFlags_Borders);
    list(menu, painter);
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("##details", ImVec2(0, 270 * u), ImGuiChildFlags_Borders);
    details(painter);
    ImGui::EndChild();
    ImGui::BeginChild("##choice", ImVec2(0, 0), ImGuiChildFlags_Borders);
    choice();
    ImGui::EndChild();
    ImGui::PopFont();
    dialog.buttons();
    buttons(dialog, menu);
}

void ModsScreen::list(MenuContext const& menu, Painter const& painter) {
    // Built anew each frame, since toggles, moves and removals change the selection but not these
    // rows.
    rows = modRows(*selection);
    if (rows.empty()) {
        modsLine("No mods yet. A mod is a folder or a .zip with its mod.toml; put it in " +
                     core::pathToUtf8(sessionMods().modsFolder) + ".",
                 kModsGrey);
        return;
    }
    float const u = painter.uiScale();
    float const line = ImGui::GetTextLineHeight();
    // Room for two lines of text, and at least 34 units, so a small font does not make the row
    // shorter than its icon and spacing need.
    float const height = std::max(2 * line + 2 * u, 34 * u);
    ImFont* const font = textFont(painter);
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    // The rows of this frame: a press below changes the selection, whose
    // new rows show from the next frame on.
    std::vector<ModRow> const shown = rows;
    for (ModRow const& row : shown) {
        ImGui::PushID(row.id.c_str());
        ImVec2 const min = ImGui::GetCursorScreenPos();
        float const width = ImGui::GetContentRegionAvail().x;
        if (ImGui::Selectable("##row", row.id == selected, ImGuiSelectableFlags_AllowDoubleClick,
                              ImVec2(0, height))) {
            selected = row.id;
            // The first press of a double click has already selected the row; the second also
            // toggles it. A missing mod has no package to enable, so for it a double click only
            // selects.
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) && row.package != nullptr) {
                selection->toggle(row.id);
                loadError.clear();
            }
        }
        script::recordLastItem("mod:" + row.id);
        ImVec2 const box(min.x + 4 * u, min.y + 4 * u);
        ImVec2 const boxEnd(box.x + 13 * u, box.y + 13 * u);
        ImVec2 const centre(box.x + 6.5f * u, box.y + 6.5f * u);
        if (row.package == nullptr) {
            drawList->AddCircleFilled(centre, 5 * u, kMissingDot);
        } else {
            menu.onOffIcon(drawList, centre, row.enabled);
        }
        script::recordItem((row.enabled ? "on:" : "off:") + row.id, box, boxEnd);

        std::string const title =
            row.package != nullptr && !row.package->manifest.name.empty() ? row.package->manifest.name : row.id;
        // A row with a place in the load order keeps room for two digits at its right, so a long
        // title is fitted before it reaches the number. Position 0 has no number and gives the
        // title the full width.
        float const numberRoom = row.position > 0 ? ImGui::CalcTextSize("00").x + 6 * u : 0;
        (void)drawFittedText(painter, drawList, font, 13, ImVec2(min.x + 22 * u, min.y + 1 * u),
                             width - 26 * u - numberRoom, kWhite, title);
        if (row.position > 0) {
            std::string const number = std::to_string(row.position);
            float const numberWidth = ImGui::CalcTextSize(number.c_str()).x;
            ImVec2 const at(min.x + width - 6 * u - numberWidth, min.y + 1 * u);
            drawList->AddText(at, kHeadingBlue, number.c_str());
            script::recordItem("order:" + number + ":" + row.id, at, ImVec2(at.x + numberWidth, at.y + line));
        }
        std::string second = "not in the mods folder";
        if (row.package != nullptr) {
            second = row.package->manifest.version.text + ", " + mods::holdsText(row.package->holds) +
                     (row.package->comesWithProgram ? "; comes with Vastrel" : "");
        }
        // A disabled row stays grey even if a problem names it. An enabled one turns red when its
        // package is missing or a problem of the failed resolution contains its id.
        bool const red = row.enabled && (row.package == nullptr || namedByAProblem(resolved, row.id));
        (void)drawFittedText(painter, drawList, font, 13,
                             ImVec2(min.x + 22 * u, min.y + std::max(line + 2 * u, 17 * u)), width - 26 * u,
                             red ? kModsRed : kModsGrey, second);
        if (row.package != nullptr && row.package->comesWithProgram) {
            script::recordItem("bundled:" + row.id, min, ImVec2(min.x + width, min.y + height));
        }
        ImGui::PopID();
    }
}

void ModsScreen::choice() {
    ImGui::PushTextWrapPos(0);
    // Set by the callback that Done passes on, and cleared again by a toggle or the first scan, so
    // the message stays through moves and refreshes.
    if (!loadError.empty()) {
        modsLine("These mods cannot be used:", kModsRed);
        script::recordItem("load-error", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        modsLine(loadError, kModsRed);
    }
    if (resolved.ok()) {
        std::string text;
        std::string ids;
        // Two lists are built side by side: one with versions for the reader, and one with bare
        // ids such as "alpha,beta" for the recorded item.
        for (mods::Package const& package : resolved.value()) {
            text += (text.empty() ? "" : ", ") + mods::idAndVersion(package);
            ids += (ids.empty() ? "" : ",") + package.manifest.id;
        }
        if (text.empty()) {
            text = "none: the game as installed";
            ids = "none";
        }
        headedLine("Load order", kHeadingBlue, text, kWhite);
        script::recordItem("load-order:" + ids, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    } else {
        for (std::string const& problem : resolved.error()) modsLine(problem, kModsRed);
    }
    for (std::string const& name : selection->missing()) {
        modsLine(name + " is not in the mods folder: Done leaves it out.", kModsRed);
    }
    for (std::string const& problem : selection->catalog().problems) modsLine(problem, kModsRed);
    SessionMods const& record = sessionMods();
    if (!record.problems.empty()) {
        modsLine("When Vastrel started, the mods of the settings could not be used, so it started without them:",
                 kModsRed);
        for (std::string const& problem : record.problems) modsLine(problem, kModsRed);
    }
    // The settings' choice is what runs only when the start used it: the
    // command line or a failed start leave the game with other mods.
    bool const inUse = !selection->changed() && !record.modsGiven && record.problems.empty();
    // Three cases: the settings' mods are running, the choice was edited, or it is unedited but
    // other mods run. An unedited choice in a run whose mods came from the command line gets the
    // third text.
    modsLine(inUse ? "These are the mods in use. Changes apply to the next game: Done reads the game's data again."
             : selection->changed()
                 ? "Done reads the game's data again with these mods. They apply to the next game you start or load."
                 : "These are the mods the settings choose, not the ones in use: Done reads the game's data again "
                   "with them, for the next game you start or load.",
             kModsGrey);
    if (record.modsGiven) {
        modsLine("This run started with --mod or --no-mods: Done replaces those with the choice here, which the "
                 "settings keep.",
                 kModsAmber);
    }
    modsLine("Mods folder: " + core::pathToUtf8(record.modsFolder), kModsGrey);
    if (!record.bundledFolder.empty()) {
        modsLine("Mods that come with Vastrel: " + core::pathToUtf8(record.bundledFolder), kModsGrey);
    }
    ImGui::PopTextWrapPos();
}

void ModsScreen::buttons(Dialog& dialog, MenuContext& menu) {
    ModRow const* const row = rowNamed(rows, selected);
    std::string const name = row != nullptr ? row->id : std::string();
    // A missing mod can only be taken out, so Remove takes the place of Enable or Disable for it.
    // With no row at all the other button is drawn disabled, which keeps the column's layout.
    if (row != nullptr && row->package == nullptr) {
        if (dialog.button("Remove")) selection->removeMissing(name);
    } else if (dialog.button(row != nullptr && row->enabled ? "Disable" : "Enable", row != nullptr)) {
        selection->toggle(name);
        loadError.clear();
    }
    std::vector<std::string> const& chosen = selection->chosen();
    auto const place = std::find(chosen.begin(), chosen.end(), name);
    // Must be tested before the place is used below: for a mod outside the order the place is the
    // end, which can't be stepped past.
    bool const isChosen = row != nullptr && place != chosen.end();
    if (dialog.button("Move Up", isChosen && place != chosen.begin())) selection->move(name, -1);
    if (dialog.button("Move Down", isChosen && place + 1 != chosen.end())) selection->move(name, 1);
    dialog.emptySlot();
    if (dialog.button("Refresh")) makeSelection();
    for (int slot = 0; slot < 7; ++slot) dialog.emptySlot();
    // A choice that does not resolve can't be handed on, so Done stays disabled until its problems
    // are gone.
    if (dialog.button("Done", resolved.ok())) {
        SessionMods const& record = sessionMods();
        // An unedited choice still has to be loaded when the command line gave other mods or the
        // start failed with these. If none of that holds, the data is already right and Done only
        // leaves.
        if ((selection->changed() || record.modsGiven || !record.problems.empty()) && menu.changeMods) {
            MenuContext::ModsChange change;
            // Missing mods are not among the chosen names, which is how Done leaves them out.
            change.mods = selection->chosen();
            change.nextScreen = back;
            // The callback holds this screen's address, so it may run only while the screen
            // exists. The text pane shows the message on the next frame.
            change.onError = [this](std::string message) { loadError = std::move(message); };
            menu.changeMods(std::move(change));
        } else {
            leave(menu);
        }
    }
    // The button is recorded before leaving, because the recording refers to the item drawn last.
    bool const cancel = dialog.bottomButton(true, "Cancel");
    script::recordLastItem("mods:close");
    if (cancel) leave(menu);
}

void ModsScreen::leave(MenuContext& menu) const {
    // Prefers the caller's own screen. Without one it goes to the title screen, by handing over a
    // new screen where the menu allows that, or else by its id.
    if (back && menu.setFront) {
        menu.setFront(back());
    } else if (menu.setFront) {
        menu.setFront(makeFrontScreen(FrontId::Intro));
    } else if (menu.showFront) {
        menu.showFront(FrontId::Intro);
    }
}

std::unique_ptr<FrontScreen> makeModsScreen(FrontScreenFactory returnScreen) {
    return std::make_unique<ModsScreen>(std::move(returnScreen));
}

}  // namespace vastrel::client::classic
