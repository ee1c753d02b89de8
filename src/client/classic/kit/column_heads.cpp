/*
 * Lays out, paints and reads the clicks of a list's column heads. columnHeads places them by the
 * edges from columnEdges, while drawTableHeader takes its places from an open ImGui table; both
 * get the mouse state from headItem first, then hand it to headCell to paint. Both return the
 * index of the head pressed this frame, or -1, and leave any sorting to the caller. The last two
 * functions give lists a height and an inner width.
 */
#include "client/classic/kit/list_widgets.h"

#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kHeadIdle = IM_COL32(125, 159, 255, 255);
constexpr ImU32 kHeadHovered = IM_COL32(140, 166, 255, 255);
constexpr ImU32 kHeadHeld = IM_COL32(196, 209, 255, 255);
constexpr ImU32 kHeadPlain = IM_COL32(128, 128, 128, 255);

struct HeadItem {
    bool pressed = false;
    bool hovered = false;
    bool held = false;
};

// A sortable head is a button recorded under its label; any other one
// only takes its room.
HeadItem headItem(TableColumn const& column, ImVec2 size) {
    HeadItem item;
    if (!column.sortable) {
        ImGui::Dummy(size);
        return item;
    }
    // The ID is the same for all heads, so callers push the column index first. Recording, hover
    // and held refer to the last item, so no other item may come in between.
    item.pressed = ImGui::InvisibleButton("##head", size);
    if (column.label != nullptr && column.label[0] != '\0') script::recordLastItem(column.label);
    item.hovered = ImGui::IsItemHovered();
    item.held = ImGui::IsItemActive();
    return item;
}

}  // namespace

std::vector<float> columnEdges(UiContext const& ui, std::span<TableColumn const> columns, float totalWidth) {
    float const s = ui.uiScale();
    float fixed = 0;
    for (TableColumn const& column : columns) {
        if (column.width > 0) fixed += column.width * s;
    }
    // At scale 1, widths 100, 0 and 60 in a total of 400 leave 240, giving edges 0, 100, 340 and
    // 400. A width of zero or less takes the whole rest, so the last edge meets totalWidth when
    // exactly one column is flexible and the fixed ones fit.
    float const rest = std::max(0.0f, totalWidth - fixed);
    // The braces make one element, 0, rather than an empty vector; edges.back() below needs it.
    // The result has one edge more than there are columns.
    std::vector<float> edges{0};
    edges.reserve(columns.size() + 1);
    for (TableColumn const& column : columns) {
        edges.push_back(edges.back() + (column.width > 0 ? column.width * s : rest));
    }
    return edges;
}

std::int32_t columnHeads(UiContext& ui, char const* id, std::span<TableColumn const> columns, float totalWidth) {
    ImVec2 const o = ImGui::GetCursorScreenPos();
    std::vector<float> const edges = columnEdges(ui, columns, totalWidth);
    float const g = 20 * ui.uiScale();
    std::int32_t clicked = -1;
    ImGui::PushID(id);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ImGui::SetCursorScreenPos(ImVec2(o.x + edges[i], o.y));
        ImGui::PushID(static_cast<int>(i));
        // ImGui doesn't accept an invisible button of zero width, which a flexible column without
        // room would have.
        HeadItem const item = headItem(columns[i], ImVec2(std::max(1.0f, edges[i + 1] - edges[i]), g));
        if (item.pressed) clicked = static_cast<std::int32_t>(i);
        ImGui::PopID();
        headCell(ui, ImGui::GetWindowDrawList(), ImVec2(o.x + edges[i], o.y), ImVec2(o.x + edges[i + 1], o.y + g),
                 columns[i], item.hovered, item.held);
    }
    ImGui::PopID();
    // Placing the heads moved the cursor about, so it is set below the row. The empty item then
    // makes the window count the full width, which moving the cursor alone doesn't do.
    ImGui::SetCursorScreenPos(ImVec2(o.x, o.y + g));
    ImGui::Dummy(ImVec2(totalWidth, 0));
    return clicked;
}

std::int32_t drawTableHeader(UiContext& ui, std::span<TableColumn const> columns) {
    float const g = 20 * ui.uiScale();
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers, g);
    ImVec2 const padding = ImGui::GetStyle().CellPadding;
    std::int32_t clicked = -1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // False means the column is hidden or scrolled out of view, so its head needs neither item
        // nor paint.
        if (!ImGui::TableSetColumnIndex(static_cast<int>(i))) continue;
        ImGui::PushID(static_cast<int>(i));
        ImVec2 const at = ImGui::GetCursorScreenPos();
        float const width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
        // The row's height includes the cell padding above and below: at scale 1 with a padding of
        // 1, the item is 18 high in a row of 20.
        HeadItem const item = headItem(columns[i], ImVec2(width, std::max(1.0f, g - 2 * padding.y)));
        if (item.pressed) clicked = static_cast<std::int32_t>(i);
        ImGui::PopID();
        // Widened by the padding, so that the paint covers the whole cell and not just its content
        // box.
        headCell(ui, ImGui::GetWindowDrawList(), ImVec2(at.x - padding.x, at.y - padding.y),
                 ImVec2(at.x + width + padding.x, at.y - padding.y + g), columns[i], item.hovered, item.held);
    }
    return clicked;
}

void headCell(UiContext const& ui, ImDrawList* drawList, ImVec2 min, ImVec2 max, TableColumn const& column,
              bool hovered, bool held) {
    float const s = ui.uiScale();
    if (column.sortable && (hovered || held) && ui.textures != nullptr) {
        // Turns screen pixels back into points, so that the part asked of the picture is as large
        // as the head, up to the cap in most: 151 pixels at scale 2 give round(75.5) = 76.
        auto const classic = [&](float points, float most) {
            return static_cast<std::int32_t>(std::clamp(std::round(points / s), 1.0f, most));
        };
        addPicture(drawList,
                   ui.textures->region("Pictures/Game/Dialogs/RowGrid.bmp", 0, 0, classic(max.x - min.x, 750),
                                       classic(max.y - min.y, 600), false),
                   min, max, IM_COL32(255, 255, 255, 255));
    }
    drawList->PushClipRect(min, max, true);
    float const textX = min.x + 2 * s;
    float textWidth = 0;
    if (column.label != nullptr && column.label[0] != '\0') {
        ImU32 colour = kHeadIdle;
        // A column's own colour, packed as 0xRRGGBB, beats the states below; 0 means it has none.
        // 0xFF8000 gives red 255, green 128 and blue 0.
        if (column.colour != 0) {
            colour = IM_COL32((column.colour >> 16) & 0xFF, (column.colour >> 8) & 0xFF, column.colour & 0xFF, 255);
        } else if (!column.sortable) {
            colour = kHeadPlain;
        } else if (held) {
            colour = kHeadHeld;
        } else if (hovered) {
            colour = kHeadHovered;
        }
        // Cut to the head's room beside its icon; a head without one ends a
        // space short of the next head (which starts two pixels into its
        // cell): heads of one colour side by side have only that gap to
        // read as two, where an icon stands between them.
        float const size = ImGui::GetFontSize();
        // In a cell from 0 to 100 at scale 1 the text starts at 2. An icon leaves 100 - 2 - 20 =
        // 78 for it; without one, and with a space 5 wide, 100 - 2 - 3 = 95 remain.
        float const space = ImGui::CalcTextSize(" ").x;
        float const room =
            max.x - textX - (column.icon >= 0 ? 2 * s + 18 * s : std::max(2 * s, space - 2 * s));
        FitResult const fit = fitText(nullptr, size, size, 1, column.label, std::max(room, 1.0f));
        textWidth = fit.measured.x;
        drawList->AddText(ImVec2(textX, std::floor(min.y + (max.y - min.y - size) / 2)), colour, fit.text.c_str());
        if (fit.cut && hovered) ImGui::SetTooltip("%s", column.label);
    }
    // The icon follows the end of the text, not the cell's right edge; with no label textWidth is
    // 0 and it starts near the left. A negative icon number means none.
    if (column.icon >= 0 && ui.textures != nullptr) {
        Picture const icon = ui.textures->generalIcon16(column.icon);
        ImVec2 const at(std::floor(textX + textWidth + 2 * s), std::floor((min.y + max.y - 16 * s) / 2));
        addPicture(drawList, icon, at, ImVec2(at.x + 16 * s, at.y + 16 * s), IM_COL32(255, 255, 255, 255));
    }
    drawList->PopClipRect();
}

// Measures the outermost window, so a call from inside a child gives the same answer. At scale 1 a
// window 475 high gives 210; a short or missing one gives 36.
float listHeight(UiContext const& ui) {
    float const s = ui.uiScale();
    ImGuiWindow const* window = ImGui::GetCurrentWindow();
    float const height = window != nullptr && window->RootWindow != nullptr ? window->RootWindow->Size.y : 0;
    return std::max(36 * s, height - 265 * s);
}

// At scale 2 a width of 300 gives 300 - 60 = 240.
float innerWidth(Painter const& painter, float width) { return std::max(1.0f, width - 30 * painter.uiScale()); }

}  // namespace vastrel::client::classic
