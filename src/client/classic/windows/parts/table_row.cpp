/*
 * Draws table rows that can be clicked across their whole width and the cells laid over them.
 * tableRow starts the row, puts down the clickable area and moves the cursor back, after which the
 * cell functions draw on top. Both sides use kPopupButtonHeight for the row height, which is what
 * keeps the contents centred.
 */
#include "client/classic/windows/parts/table_row.h"

#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/popups.h"

#include <algorithm>

namespace vastrel::client::classic {

RowClick UiContext::tableRow(std::int32_t id, bool selected) {
    float const height = kPopupButtonHeight * uiScale();
    ImGui::TableNextRow(ImGuiTableRowFlags_None, height);
    ImGui::TableSetColumnIndex(0);
    ImVec2 const start = ImGui::GetCursorScreenPos();
    // Every row's Selectable has the same label, so the id must differ between the rows of a
    // table.
    ImGui::PushID(id);
    ImGuiSelectableFlags const flags =
        ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowDoubleClick | ImGuiSelectableFlags_AllowOverlap;
    float const padding = ImGui::GetStyle().CellPadding.y;
    // The cell adds its padding above and below: for a 30 point row with padding 2 the Selectable
    // is 26 high.
    bool const pressed = ImGui::Selectable("##row", selected, flags, ImVec2(0, height - 2 * padding));
    RowClick click;
    if (ImGui::IsItemHovered()) {
        click.hovered = true;
        click.doubleClicked = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
        click.rightClicked = ImGui::IsMouseClicked(ImGuiMouseButton_Right);
        // The Selectable also reports the second press of a double click, which is left to
        // doubleClicked alone.
        click.clicked = pressed && !click.doubleClicked;
    } else {
        // A press can come without the mouse over the row, for instance from keyboard navigation.
        click.clicked = pressed;
    }
    ImGui::PopID();
    // Back to the start of the first column, so the cells are drawn over the Selectable and not
    // below it.
    ImGui::SetCursorScreenPos(start);
    return click;
}

}  // namespace vastrel::client::classic

namespace vastrel::client::classic {

void setupTableColumns(UiContext const& ui, std::span<std::pair<char const*, float> const> columns) {
    for (auto const& [name, width] : columns) {
        if (width > 0) {
            ImGui::TableSetupColumn(name, ImGuiTableColumnFlags_WidthFixed, width * ui.uiScale());
        } else {
            ImGui::TableSetupColumn(name, ImGuiTableColumnFlags_WidthStretch);
        }
    }
}

void centreInTableRow(UiContext const& ui, float height) {
    float const row = kPopupButtonHeight * ui.uiScale();
    // Something 20 high in a 30 point row moves down 5; anything taller than the row stays at the
    // top.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0F, (row - height) / 2));
}

void tableCellText(UiContext const& ui, std::string_view text, ImVec4 colour) {
    centreInTableRow(ui, ImGui::GetTextLineHeight());
    // Cut to the cell: a long name never runs into the next column.
    auto const [shown, cut] = fitString(text, ImGui::GetContentRegionAvail().x);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
    ImGui::PopStyleColor();
    tooltipIf(cut, text);
}

void tableCellPicture(UiContext& ui, Picture const& picture, float size) {
    centreInTableRow(ui, size * ui.uiScale());
    ui.image(picture, ImVec2(size, size));
}

}  // namespace vastrel::client::classic
