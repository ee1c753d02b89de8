/*
 * Starts a table row, lays one unlabelled selectable across all its columns and reports the clicks
 * on it; the caller then draws the cells on top.
 */
#include "client/colony/table_row.h"

#include "client/classic/ui_context.h"
#include "client/colony/popups.h"

namespace vastrel::client::classic {

RowClick UiContext::tableRow(std::int32_t id, bool selected) {
    float const height = kPopupButtonHeight * uiScale();
    ImGui::TableNextRow(ImGuiTableRowFlags_None, height);
    ImGui::TableSetColumnIndex(0);
    ImVec2 const start = ImGui::GetCursorScreenPos();
    ImGui::PushID(id);
    ImGuiSelectableFlags const flags =
        ImGuiSelectableFlags_SpanAllColumns | ImGuiSelectableFlags_AllowDoubleClick | ImGuiSelectableFlags_AllowOverlap;
    float const padding = ImGui::GetStyle().CellPadding.y;
    // Cell padding is added above and below: a row 24 high with padding 2 leaves 20.
    bool const pressed = ImGui::Selectable("##row", selected, flags, ImVec2(0, height - 2 * padding));
    RowClick click;
    if (ImGui::IsItemHovered()) {
        click.hovered = true;
        click.doubleClicked = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
        click.rightClicked = ImGui::IsMouseClicked(ImGuiMouseButton_Right);
        click.clicked = pressed && !click.doubleClicked;
    } else {
        click.clicked = pressed;
    }
    ImGui::PopID();
    // Back to the cell's start, so the first column's content covers the selectable instead of
    // following it.
    ImGui::SetCursorScreenPos(start);
    return click;
}

}  // namespace vastrel::client::classic
