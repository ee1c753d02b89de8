/*
 * Draws a list table with a picture, a name and one value per column the mods declare for that
 * list. The columns and the rows' subjects go to modValueGrid together, and its answer is read by
 * row first and column second, so both orders must stay as they were asked. Clicks and hovers come
 * back as row indices for the caller to act on. The column pointers belong to the cached interface
 * and are good for the current frame only.
 */
#include "client/classic/mod_ui/mod_columns.h"

#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "core/format.h"

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kGrey{160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1.0f};

void greyText(char const* text) {
    ImGui::PushStyleColor(ImGuiCol_Text, kGrey);
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
}

}  // namespace

std::vector<mods::ColumnDecl const*> modColumns(UiContext& ui, mods::ListKind list) {
    // Having no session or rules gives the same empty answer as having no declared columns; the
    // table then shows just pictures and names.
    if (ui.session == nullptr || !ui.session->rules) return {};
    return modInterface(*ui.session->rules).declarations.columnsFor(list);
}

ModListClick drawModColumnsTable(UiContext& ui, char const* id, std::span<ModListRow const> rows, mods::ListKind list,
                                 ImVec2 size, float nameWidth) {
    ModListClick result;
    float const s = ui.uiScale();
    std::vector<mods::ColumnDecl const*> const columns = modColumns(ui, list);
    std::vector<ModSubject> subjects;
    subjects.reserve(rows.size());
    for (ModListRow const& row : rows) subjects.push_back(row.subject);
    std::vector<std::vector<sdk::UiValue>> const grid = modValueGrid(ui, columns, subjects);

    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(2 * s, 2 * s));
    ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersOuterH |
                                  ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_BordersOuterV |
                                  ImGuiTableFlags_SizingFixedFit;
    Painter const painter = ui.painter();
    if (!beginTable(painter, id, 2 + static_cast<int>(columns.size()), flags, size, 36)) {
        // The padding is already pushed here, so this exit has to pop it too; endTable belongs
        // only to a table that began.
        ImGui::PopStyleVar();
        return result;
    }
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("Pic", ImGuiTableColumnFlags_WidthFixed, 32 * s);
    // The width given to a fixed column leaves out the cell padding, 2 on either side: a nameWidth
    // of 150 asks for 146.
    ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthFixed, (nameWidth - 4) * s);
    std::vector<std::string> labels;
    labels.reserve(columns.size());
    for (std::size_t j = 0; j < columns.size(); ++j) {
        // Reaching this line means modColumns returned something, which it does only with a
        // session and rules, so both can be dereferenced.
        labels.push_back(modColumnLabel(*ui.session->rules, *columns[j]));
        // A mod's label is no id of the table's: the place is.
        std::string const columnId = "##modcolumn" + std::to_string(j);
        // The last column takes whatever width is left, and its declared width goes unused.
        if (j + 1 == columns.size()) {
            ImGui::TableSetupColumn(columnId.c_str(), ImGuiTableColumnFlags_WidthStretch, 1);
        } else {
            ImGui::TableSetupColumn(columnId.c_str(), ImGuiTableColumnFlags_WidthFixed,
                                    static_cast<float>(columns[j]->width - 4) * s);
        }
    }
    std::vector<TableColumn> heads{{"Pic"}, {"Name"}};
    // The heads are given pointers into labels, which must therefore not change until the table is
    // done.
    for (std::string const& label : labels) heads.push_back(TableColumn{label.c_str()});
    (void)drawTableHeader(ui, heads);  // no sorting: the rows keep the window's order

    float const rowHeight = 36 * s;
    float const inner = rowHeight - 2 * ImGui::GetStyle().CellPadding.y;
    float const textDrop = (inner - ImGui::GetTextLineHeight()) / 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ModListRow const& row = rows[i];
        ImGui::TableNextRow(0, rowHeight);
        ImGui::TableSetColumnIndex(0);
        // Every row's selectable is called "##row"; the row index keeps their ids apart.
        ImGui::PushID(static_cast<int>(i));
        // Taken before the selectable moves the cursor, as the picture is painted over it from
        // this corner.
        ImVec2 const cell = ImGui::GetCursorScreenPos();
        ImGuiSelectableFlags const rowFlags = ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowOverlap;
        if (ImGui::Selectable("##row", false, rowFlags, ImVec2(0, inner))) result.clicked = i;
        if (ImGui::IsItemHovered()) result.hovered = i;
        if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) result.rightClicked = i;
        ImGui::PopID();
        if (row.picture.texture != 0) {
            ImVec2 const min(cell.x + 3 * s, cell.y + (inner - 32 * s) / 2);
            addPicture(ImGui::GetWindowDrawList(), row.picture, min, ImVec2(min.x + 32 * s, min.y + 32 * s),
                       IM_COL32(255, 255, 255, 255));
        }
        ImGui::TableSetColumnIndex(1);
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() + textDrop);
        ImGui::TextUnformatted(row.name.data(), row.name.data() + row.name.size());
        // A grid with fewer rows or columns than asked for leaves the remaining cells blank.
        for (std::size_t j = 0; j < columns.size() && i < grid.size() && j < grid[i].size(); ++j) {
            ImGui::TableSetColumnIndex(static_cast<int>(j + 2));
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() + textDrop);
            drawModValueCell(ui, grid[i][j]);
            script::recordLastItem(core::format("mod-cell:{}:{}:{}", row.name, labels[j], grid[i][j].text));
        }
    }
    if (rows.empty()) {
        ImGui::TableNextRow(0, rowHeight);
        ImGui::TableSetColumnIndex(1);
        greyText("Nothing to show.");
    }
    endTable(painter);
    ImGui::PopStyleVar();
    // Comes after endTable so that the line lands below the table, not in a cell.
    if (modValuesPending()) greyText("Working out the mods' values...");
    return result;
}

}  // namespace vastrel::client::classic
