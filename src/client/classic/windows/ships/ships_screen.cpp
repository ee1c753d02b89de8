/*
 * Shows the empire's vehicles and fleets as a sortable table below their totals and a small map.
 * Each frame copies the tab, toggles and sort keys out of the empire's options, rebuilds the rows
 * when those or the game changed, draws, and at the end writes changed choices back, so a press
 * shows its effect a frame later. Row handlers just note what happened: a hover leaves a system
 * that the next frame's map rings, and a click leaves a vehicle that the end of the draw hands to
 * the main window. The built-in table and the mods' table share the same rows and handlers.
 */
#include "client/classic/windows/ships/ships_screen.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/parts/sort_history.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// ImGui derives the window's identity from the part after "###", so the visible words can change
// without the window losing its place.
constexpr char const* kTitle = "Ships\\Units###ships";
constexpr float kButtonColumn = 190;
constexpr float kContentRight = 15 + 576;
constexpr float kValueColumn = 190;
constexpr float kMapWidth = 300;
constexpr float kTopHeight = 176;
// Measured from the window's top edge, in points before scaling; it has to stay below the totals
// pane, which is kTopHeight tall.
constexpr float kListTop = 197;
constexpr float kRowHeight = 36;
constexpr float kModNameWidth = 134;
constexpr int kDefaultSortColumn = 1;  // Name
// Position of "Supplies" in kColumns; a column inserted before it there has to move this number
// too.
constexpr int kSuppliesColumn = 6;
constexpr std::size_t kCellLines = 3;

// Every column by its number: Pic and Name, then the tabs' columns. A
// width above 0 is the classic width of a fixed column with its padding, 0
// a column that takes the rest.
constexpr std::array<TableColumn, kShipColumnCount> kColumns{{
    {"Pic", 32, 0, true, -1},
    {"Name", 130, 0, true, -1},
    {"Size", 99, 0, true, -1},
    {"Type", 120, 0, true, -1},
    {"Move", 40, 0, true, -1},
    {"Dmg", 47, 0, true, -1},
    {"Supplies", 0, 0, true, -1},
    {"Class", 120, 0, true, -1},
    {"Orders", 0, 0, true, -1},
    {"Space", 65, 0, true, -1},
    {"Max", 65, 0, true, -1},
    {"Cargo List", 0, 0, true, -1},
    {"Experience", 120, 0, true, -1},
    {"Fleet", 0, 0, true, -1},
    {"Minerals", 70, 0x4665cc, true, -1},
    {"Organics", 70, 0x008000, true, -1},
    {"Radioactives", 0, 0xff0000, true, -1},
}};

// The place in the array is the tab number that the options store, so reordering the entries
// changes the meaning of stored choices.
struct TabButton {
    char const* label;
    char const* tag;  // after "ships:"
};
constexpr std::array<TabButton, kShipsTabCount> kTabs{{
    {"General", "general"},
    {"Orders", "orders"},
    {"Cargo", "cargo"},
    {"Fleet", "fleet"},
    {"Maintenance", "maintenance"},
}};

struct ShowToggle {
    char const* label;
    std::uint8_t bit;
};
constexpr std::array<ShowToggle, 3> kToggles{{
    {"Show Ships", kShowShips},
    {"Show Units", kShowUnits},
    {"Show Fleets", kShowFleets},
}};

// Null both without a session and when the state has no such empire; callers then use default
// options or store nothing.
[[nodiscard]] game::Empire const* viewer(UiContext const& ui) {
    return ui.session == nullptr ? nullptr : ui.session->state.findEmpire(ui.session->empire);
}

// Tests the marker first, because casting kUnknownSystem to a signed number would give system -1
// instead of no system.
[[nodiscard]] std::optional<game::SystemId> systemOf(ShipsTableRow const& row) {
    if (row.system == kUnknownSystem) return std::nullopt;
    return game::SystemId{static_cast<std::int32_t>(row.system)};
}

// The tab columns' widths in points, 0 for the one that takes the rest of
// `room`: the classic widths, but never too narrow for their heads and a
// gap after them, and when the last column's head would not fit what is
// left, the fixed ones give up what they have beyond that, each in
// proportion, so that no head runs into the next or is cut in a wide font.
std::vector<float> tabColumnWidths(std::span<int const> columns, float room, float s) {
    float const gap = 6 * s;
    std::vector<float> widths;
    std::vector<float> needs;
    float used = 0;
    float slack = 0;
    float stretchNeed = 0;
    for (int const column : columns) {
        TableColumn const& head = kColumns[static_cast<std::size_t>(column)];
        float const need = ImGui::CalcTextSize(head.label).x + gap;
        needs.push_back(need);
        if (head.width > 0) {
            // Takes off the 2 points of padding on either side that drawTable pushes: Size, 99
            // wide, becomes 95 at scale 1.
            float const width = std::max((head.width - 4) * s, need);
            widths.push_back(width);
            used += width;
            slack += width - need;
        } else {
            widths.push_back(0);
            stretchNeed = std::max(stretchNeed, need);
        }
    }
    // Worked example: fixed columns of 95 and 116 need 40 and 50, the last head needs 60 and the
    // room is 200. The deficit is 71 and the slack 121, so the share is about 0.59 and the columns
    // shrink to about 62.7 and 77.3, which leaves exactly 60.
    float const deficit = used + stretchNeed - room;
    // Also keeps the division below from meeting a slack of zero, when the fixed columns are
    // already at their minimum.
    if (deficit <= 0 || slack <= 0) return widths;
    // Capped at 1 so that a fixed column stops at its head's need; in a still narrower room it is
    // the last column that comes up short.
    float const share = std::min(1.0F, deficit / slack);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A width of 0 must stay 0, since drawTable reads it as the mark of the stretching column.
        if (widths[i] > 0) widths[i] -= (widths[i] - needs[i]) * share;
    }
    return widths;
}

// A text drawn at the cell's cursor and recorded under it for the scripts.
void cellText(std::string_view text) {
    // The end is passed because a string_view need not be zero-terminated. Recording must follow
    // at once, as it refers to the last item drawn.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    script::recordLastItem(text);
}

// The cell's width less what a space needs beyond the padding of two
// cells and the border between them: texts of one colour in neighbouring
// columns never read as one ("Iron Fang 0001Corvette").
float cellRoom() {
    // At scale 1 the padding is 2, so 5 points already lie between two texts: a space 7 wide costs
    // the cell 2 more, a space 4 wide costs nothing.
    float const between = 2 * ImGui::GetStyle().CellPadding.x + 1;
    return ImGui::GetContentRegionAvail().x - std::max(0.0F, ImGui::CalcTextSize(" ").x - between);
}

// A one-line cell `drop` below the cell's top; a text too wide for the
// cell is drawn in the small print rather than cut off at its edge.
void fittedCellText(ImFont* smallPrint, float smallSize, float drop, std::string_view text) {
    float const room = cellRoom();
    // Without a small font the text is drawn at normal size even when it is too wide.
    if (smallPrint == nullptr || ImGui::CalcTextSize(text.data(), text.data() + text.size()).x <= room) {
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() + drop);
        cellText(text);
        return;
    }
    // Read before the small font is pushed, since afterwards it would be the small font's height.
    // With a line of 14 and print of 10 the text moves down 2 more, which centres it on the normal
    // line.
    float const line = ImGui::GetTextLineHeight();
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + drop + (line - smallSize) / 2);
    ImGui::PushFont(smallPrint, smallSize);
    cellText(text);
    ImGui::PopFont();
}

// The supply before its capacity, when the whole does not fit the cell.
[[nodiscard]] std::string_view fittedSupplies(std::string_view text, float room) {
    // "120/500" becomes "120" when the whole is too wide; a text without a slash is returned as it
    // is.
    std::size_t const slash = text.find('/');
    if (slash == std::string_view::npos) return text;
    if (ImGui::CalcTextSize(text.data(), text.data() + text.size()).x <= room) return text;
    return text.substr(0, slash);
}

}  // namespace

ShipsScreen::ShipsScreen(ScreenArgs const& args) : viewOnly_(args.text == "view") {}

// The order matters: options are read and rows refreshed before anything is drawn, buttons come
// after the table, and choices are stored before the returns that close the window, so that a
// press in the closing frame is kept.
bool ShipsScreen::draw(UiContext& ui) {
    Dialog dialog(ui, kTitle, DialogSize::Tall, kButtonColumn);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    if (ui.session == nullptr) {
        // No game to list: the frame and Close alone.
        dialog.content(kContentRight);
        dialog.buttons();
        return !dialog.closeButton();
    }
    // Defaults stand in when the empire is not found, and storeChoices then writes nothing.
    game::InterfaceOptions options;
    if (game::Empire const* const empire = viewer(ui)) options = empire->interface_settings;
    // Limits a stored tab to those that exist: a 9 becomes 4. As storeChoices compares with the
    // stored options, the limited tab and the masked toggles are also written back.
    tab_ = std::min<int>(options.ships_tab, kShipsTabCount - 1);
    shown_ = options.ships_shown & (kShowShips | kShowUnits | kShowFleets);
    refresh(ui, options.ships_sort);

    dialog.content(kContentRight);
    drawTotals(ui);
    bool const hasModColumns = !modColumns(ui, mods::ListKind::Ships).empty();
    // The Mods tab is remembered in this window alone, not in the options, and has to be left when
    // its columns vanish, as its button is then not drawn.
    if (!hasModColumns) modsTab_ = false;
    if (modsTab_) {
        drawModTable(ui);
    } else {
        drawTable(ui);
    }
    dialog.buttons();
    drawButtons(ui, dialog, hasModColumns);
    storeChoices(ui);
    bool const closed = dialog.closeButton();
    report_.draw(ui);
    if (closed) return false;
    // Acted on after the whole frame is drawn, so that a click inside the table does not cut the
    // ImGui calls short.
    if (selectedVehicle_) {
        ui.selectVehicleRequest = *selectedVehicle_;
        return false;
    }
    return dialog.keepOpen;
}

void ShipsScreen::refresh(UiContext& ui, game::SortSetting const& sort) {
    ClassicSession const& session = *ui.session;
    BuildKey const key{session.changeCounter, session.serial, session.empire, tab_, shown_, sort};
    // builtFrom_ is empty before the first build and an empty optional equals no key, so the first
    // frame always builds.
    if (builtFrom_ == key) return;
    rows_ = buildShipsRows(ui, tab_, shown_, sort);
    // Rows and totals are renewed together under one key, so the pane and the list describe the
    // same state of the game.
    totals_ = shipsTotals(*session.rules, session.state, session.empire);
    builtFrom_ = key;
    ++builds_;
}

void ShipsScreen::drawTotals(UiContext& ui) {
    float const s = ui.uiScale();
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    // Kept at 1 or more, because ImGui takes a child width of zero or less as a request to fill
    // the remaining space.
    float const width = std::max(1.0F, ImGui::GetContentRegionAvail().x - kMapWidth * s - spacing);
    if (ImGui::BeginChild("##stats", ImVec2(width, kTopHeight * s), ImGuiChildFlags_None)) {
        ui.labelValue("Total Ships", std::to_string(totals_.ships), kValueColumn);
        ui.labelValue("Total Units in Space", std::to_string(totals_.units), kValueColumn);
        ui.labelValue("Total Fleets", std::to_string(totals_.fleets), kValueColumn);
        ImGui::Dummy(ImVec2(0, 8 * s));
        // A narrow pane shrinks the heading a little, then shortens it.
        char const* const maintenance = "Total Maintenance Cost Per Turn";
        float const size = ImGui::GetFontSize();
        FitResult const fit = fitText(nullptr, size, size * 0.8f, 0.5f, maintenance, ImGui::GetContentRegionAvail().x);
        ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), fit.fontSize, ImGui::GetCursorScreenPos(), kLabelColor,
                                            fit.text.c_str());
        // Text put straight on the draw list is not an ImGui item. The Dummy moves the cursor past
        // it and gives the recording and the tooltip an item to refer to; the full wording is
        // recorded even when a shortened one shows.
        ImGui::Dummy(ImVec2(fit.measured.x, size));
        script::recordLastItem(maintenance);
        tooltipIf(fit.cut, maintenance);
        ImGui::Indent(12 * s);
        ui.resourceAmounts(totals_.maintenance, false);
        ImGui::Unindent(12 * s);
    }
    // ImGui requires EndChild whatever BeginChild returned, hence its place outside the condition.
    ImGui::EndChild();
    ImGui::SameLine();
    // hoveredSystem_ still holds what the table found in the previous frame; it is copied to
    // mapHighlight_ before being cleared, so that the accessor can report it.
    ui.drawMiniGalaxy(ImVec2(kMapWidth * s, kTopHeight * s), hoveredSystem_, totals_.systems);
    mapHighlight_ = hoveredSystem_;
    // The list marks the row under the pointer again as it is drawn: the
    // map follows it a frame later.
    hoveredSystem_.reset();
}

void ShipsScreen::drawTable(UiContext& ui) {
    float const s = ui.uiScale();
    std::span<int const> const columns = shipTabColumns(tab_);
    ImVec2 const origin = ImGui::GetWindowPos();
    // An absolute position, so that the list starts at the same height whatever the pane above
    // took up.
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + kListTop * s));
    // Gives each tab's table an ID of its own, so that ImGui does not carry column state from one
    // tab over to another with different columns.
    ImGui::PushID(tab_);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(2 * s, 2 * s));
    ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuterH |
                                  ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_BordersOuterV |
                                  ImGuiTableFlags_SizingFixedFit;
    Painter const painter = ui.painter();
    int const count = 2 + static_cast<int>(columns.size());
    // When the table does not open, endTable is not called, but the style and the ID pushed above
    // must still be popped.
    if (!beginTable(painter, "##ships", count, flags, ImVec2(0, listHeight(ui) + 20 * s), kRowHeight)) {
        ImGui::PopStyleVar();
        ImGui::PopID();
        return;
    }
    ImGui::TableSetupScrollFreeze(0, 1);
    // Pic and Name lead the heads as they lead the columns, which is why a header index is 2 ahead
    // of its place in `columns`.
    std::vector<TableColumn> heads{kColumns[0], kColumns[1]};
    ImGui::TableSetupColumn(kColumns[0].label, ImGuiTableColumnFlags_WidthFixed, kColumns[0].width * s);
    ImGui::TableSetupColumn(kColumns[1].label, ImGuiTableColumnFlags_WidthFixed, kColumns[1].width * s);
    // Each column's padding and the border after it.
    float const overhead = 2 * ImGui::GetStyle().CellPadding.x + 1;
    float const room = ImGui::GetContentRegionAvail().x - (kColumns[0].width + kColumns[1].width) * s -
                       overhead * static_cast<float>(count);
    std::vector<float> const widths = tabColumnWidths(columns, room, s);
    for (std::size_t j = 0; j < columns.size(); ++j) {
        TableColumn const& head = kColumns[static_cast<std::size_t>(columns[j])];
        if (widths[j] > 0) {
            ImGui::TableSetupColumn(head.label, ImGuiTableColumnFlags_WidthFixed, widths[j]);
        } else {
            ImGui::TableSetupColumn(head.label, ImGuiTableColumnFlags_WidthStretch, 1);
        }
        heads.push_back(head);
    }
    std::int32_t const clicked = drawTableHeader(ui, heads);
    // Headers 0 and 1 are column numbers already; header 4 stands for columns[2]. The sort goes
    // into the options alone, so rows_ stays untouched while it is drawn below and is rebuilt next
    // frame.
    if (clicked >= 0) pushSort(ui, clicked < 2 ? clicked : columns[static_cast<std::size_t>(clicked - 2)]);

    float const rowHeight = kRowHeight * s;
    // The table adds its padding to the content: 36 less 2 above and 2 below leaves 32 at scale 1,
    // exactly the picture's height.
    float const inner = rowHeight - 2 * ImGui::GetStyle().CellPadding.y;
    ImGuiListClipper clipper;
    // The clipper skips rows out of view by counting in rowHeight, so content taller than `inner`
    // would put the scrolling out of step.
    clipper.Begin(static_cast<int>(rows_.size()), rowHeight);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            ShipsTableRow const& row = rows_[static_cast<std::size_t>(i)];
            ImGui::TableNextRow(0, rowHeight);
            ImGui::TableSetColumnIndex(0);
            ImGui::PushID(i);
            // Taken before the Selectable moves the cursor, since the picture is placed from here.
            ImVec2 const cell = ImGui::GetCursorScreenPos();
            ImGuiSelectableFlags const rowFlags =
                ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowOverlap;
            // One invisible item spans all columns, so the whole row reacts to the pointer; the ID
            // pushed above tells the equal "##row" labels apart.
            bool const pressed = ImGui::Selectable("##row", false, rowFlags, ImVec2(0, inner));
            script::recordLastItem(row.name);
            if (ImGui::IsItemHovered()) rowHovered(row);
            // Hover and right click must be read here, while the Selectable is still the last
            // item; drawCells adds others.
            bool const right = ImGui::IsItemClicked(ImGuiMouseButton_Right);
            ImGui::PopID();
            if (row.picture.texture != 0) {
                ImVec2 const min(cell.x + 3 * s, cell.y + (inner - 32 * s) / 2);
                addPicture(ImGui::GetWindowDrawList(), row.picture, min, ImVec2(min.x + 32 * s, min.y + 32 * s),
                           IM_COL32_WHITE);
            }
            drawCells(ui, row, inner);
            if (pressed) rowClicked(ui, row);
            if (right) rowRightClicked(row);
        }
    }
    // Also reached when the toggles hide everything. The notice goes in the Name column, as Pic is
    // too narrow for it.
    if (rows_.empty()) {
        ImGui::TableNextRow(0, rowHeight);
        ImGui::TableSetColumnIndex(1);
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() + (inner - ImGui::GetTextLineHeight()) / 2);
        ImGui::PushStyleColor(ImGuiCol_Text, colony_colours::kNotice);
        cellText("Nothing to show.");
        ImGui::PopStyleColor();
    }
    endTable(painter);
    ImGui::PopStyleVar();
    ImGui::PopID();
}

void ShipsScreen::drawCells(UiContext& ui, ShipsTableRow const& row, float innerHeight) {
    float const s = ui.uiScale();
    float const drop = (innerHeight - ImGui::GetTextLineHeight()) / 2;
    float const size = 10 * s;
    ImFont* const smallPrint = ui.fonts != nullptr ? ui.fonts->small : nullptr;
    ImGui::TableSetColumnIndex(1);
    fittedCellText(smallPrint, size, drop, row.name);

    std::span<int const> const columns = shipTabColumns(tab_);
    ImFont* const linesFont = smallPrint != nullptr ? smallPrint : ImGui::GetFont();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // Bounded by both lists: a row without cells shows just its picture and name.
    for (std::size_t j = 0; j < row.cells.size() && j < columns.size(); ++j) {
        ShipsTableCell const& cell = row.cells[j];
        ImGui::TableSetColumnIndex(static_cast<int>(j + 2));
        if (!cell.lines.empty()) {
            ImVec2 const at = ImGui::GetCursorScreenPos();
            for (std::size_t k = 0; k < cell.lines.size() && k < kCellLines; ++k) {
                std::string const& line = cell.lines[k];
                // At scale 1 the lines start at -1, 11 and 23. The last one, 10 tall, ends at 33
                // and so stays inside the row, whose bottom padding reaches 34.
                ImVec2 const from(at.x, at.y + (12 * static_cast<float>(k) - 1) * s);
                list->AddText(linesFont, size, from, IM_COL32_WHITE, line.data(), line.data() + line.size());
                // Without recording the measuring is skipped, as nothing but the script tag needs
                // the width.
                if (!script::itemRecordingOn()) continue;
                float const width = linesFont->CalcTextSizeA(size, 1e9F, 0, line.data(), line.data() + line.size()).x;
                script::recordTag(line, from, ImVec2(from.x + width, from.y + size));
            }
            continue;
        }
        if (cell.text.empty()) continue;
        // Supplies drop their capacity first; small print is used if even the shortened text is
        // too wide.
        std::string_view const text = columns[j] == kSuppliesColumn
                                          ? fittedSupplies(cell.text, cellRoom())
                                          : std::string_view(cell.text);
        fittedCellText(smallPrint, size, drop, text);
    }
}

void ShipsScreen::drawModTable(UiContext& ui) {
    float const s = ui.uiScale();
    std::vector<ModListRow> rows;
    rows.reserve(rows_.size());
    for (ShipsTableRow const& row : rows_) {
        bool const vehicle = row.vehicle >= 0;
        // One entry per row in the same order, so that an index reported by the mods' table can be
        // used on rows_. The subject carries the fleet's ID when there is no vehicle.
        rows.push_back(ModListRow{row.name, row.picture,
                                  ModSubject{vehicle ? "vehicle" : "fleet", vehicle ? row.vehicle : row.fleet}});
    }
    ImVec2 const origin = ImGui::GetWindowPos();
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + kListTop * s));
    ModListClick const click = drawModColumnsTable(ui, "##shipsmods", rows, mods::ListKind::Ships,
                                                   ImVec2(0, listHeight(ui) + 20 * s), kModNameWidth);
    auto const rowAt = [&](std::optional<std::size_t> index) -> ShipsTableRow const* {
        return index && *index < rows_.size() ? &rows_[*index] : nullptr;
    };
    if (ShipsTableRow const* const hovered = rowAt(click.hovered)) rowHovered(*hovered);
    if (ShipsTableRow const* const right = rowAt(click.rightClicked)) rowRightClicked(*right);
    if (ShipsTableRow const* const clicked = rowAt(click.clicked)) rowClicked(ui, *clicked);
}

// Just notes the vehicle; draw hands it over and closes the window at the end of the frame.
void ShipsScreen::rowClicked(UiContext& ui, ShipsTableRow const& row) {
    if (viewOnly_) return;
    if (row.vehicle >= 0) {
        selectedVehicle_ = game::VehicleId{row.vehicle};
        return;
    }
    game::GameState const& state = ui.session->state;
    // Looked up in the live state, as the row holds no more than the fleet's number; a fleet no
    // longer there is ignored.
    game::Fleet const* const fleet = state.fleet(game::FleetId{row.fleet});
    if (fleet == nullptr) return;
    std::vector<game::VehicleId> const members = state.fleetMembers(*fleet);
    // A fleet without members has nothing to show: the window stays.
    if (!members.empty()) selectedVehicle_ = members.front();
}

// Works in view-only mode too, as a report selects nothing.
void ShipsScreen::rowRightClicked(ShipsTableRow const& row) {
    if (row.vehicle >= 0) {
        report_.openVehicle(game::VehicleId{row.vehicle});
    } else {
        report_.openFleet(game::FleetId{row.fleet});
    }
}

void ShipsScreen::rowHovered(ShipsTableRow const& row) { hoveredSystem_ = systemOf(row); }

void ShipsScreen::drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns) {
    for (std::size_t t = 0; t < kTabs.size(); ++t) {
        // While Mods is shown none of the five buttons is lit, yet tab_ keeps its value, and
        // storeChoices goes on storing it.
        bool const on = !modsTab_ && tab_ == static_cast<int>(t);
        if (dialog.toggleButton(kTabs[t].label, on)) {
            tab_ = static_cast<int>(t);
            modsTab_ = false;
        }
        ui.tagWindowItem(kTabs[t].tag, on);
    }
    if (hasModColumns) {
        if (dialog.toggleButton("Mods", modsTab_)) modsTab_ = true;
    }
    // Mods and the empty slots always make five: one button and four gaps, or five gaps. The Show
    // buttons below therefore stay put when mods add or lose columns.
    for (int slot = hasModColumns ? 1 : 0; slot < 5; ++slot) dialog.emptySlot();
    for (ShowToggle const& toggle : kToggles) {
        bool const on = (shown_ & toggle.bit) != 0;
        // Flips this one bit and leaves the others: 7 with Show Units pressed becomes 5.
        if (dialog.checkButton(toggle.label, on)) shown_ ^= toggle.bit;
    }
}

// `column` is a number in kColumns, not a position in the current tab, so a key means the same
// column on any tab.
void ShipsScreen::pushSort(UiContext& ui, int column) {
    game::Empire const* const empire = viewer(ui);
    if (empire == nullptr) return;
    game::InterfaceOptions options = empire->interface_settings;
    options.ships_sort = SortHistory(options.ships_sort).push(column, kDefaultSortColumn);
    (void)ui.setInterfaceOptions(options);
}

void ShipsScreen::storeChoices(UiContext& ui) {
    game::Empire const* const empire = viewer(ui);
    if (empire == nullptr) return;
    // Over the options as they are now, so that a sort stored this frame
    // stays; a refused change leaves the stored choices, which the next
    // frame shows again.
    game::InterfaceOptions options = empire->interface_settings;
    options.ships_tab = static_cast<std::uint8_t>(tab_);
    options.ships_shown = shown_;
    // Compared first, so that a frame in which nothing was chosen sends no change.
    if (options != empire->interface_settings) (void)ui.setInterfaceOptions(options);
}

std::unique_ptr<Screen> makeShipsScreen(ScreenId, ScreenArgs args) { return std::make_unique<ShipsScreen>(args); }

}  // namespace vastrel::client::classic
