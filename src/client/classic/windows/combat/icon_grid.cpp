/*
 * Draws a ruled grid of square cells into the current ImGui window and fills it row by row from a
 * span of items. Positions are worked out in classic pixels from the grid's top-left point, and
 * one helper scales them, so lines, pictures and hover areas share the same geometry. Nothing is
 * kept between calls: the mouse is tested afresh whenever the grid is drawn.
 */
#include "client/classic/windows/combat/icon_grid.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/script/ui_items.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kGridLineColor = IM_COL32(97, 123, 194, 255);

}  // namespace

int drawIconGrid(UiContext& ui, ImVec2 at, ImVec2 size, int columns, int rows, std::span<GridIcon const> items) {
    ImDrawList* const list = ImGui::GetWindowDrawList();
    float const s = ui.uiScale();
    float const line = std::max(s, 1.0f);
    auto point = [&](float x, float y) { return ImVec2(at.x + x * s, at.y + y * s); };
    // One pixel beyond the cells for the closing line: 2 rows give 36 * 2 + 1 = 73, unless size.y
    // is smaller.
    float const down = std::min(kGridCell * static_cast<float>(rows) + 1, size.y);
    float const across = std::min(kGridCell * static_cast<float>(columns) + 1, size.x);
    for (int i = 0; i <= columns; ++i) {
        float const x = std::min(kGridCell * static_cast<float>(i), size.x - 1);
        ImVec2 const top = point(x, 0);
        list->AddRectFilled(top, ImVec2(top.x + line, top.y + down * s), kGridLineColor);
    }
    for (int j = 0; j <= rows; ++j) {
        float const y = std::min(kGridCell * static_cast<float>(j), size.y - 1);
        ImVec2 const left = point(0, y);
        list->AddRectFilled(left, ImVec2(left.x + across * s, left.y + line), kGridLineColor);
    }

    ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
    float const textPoints = 10 * s;
    // Negative counts become 0 cells, so the loop below never runs and never divides by a column
    // count of 0.
    std::size_t const cells = static_cast<std::size_t>(std::max(columns, 0)) * static_cast<std::size_t>(std::max(rows, 0));
    std::size_t const shown = std::min(items.size(), cells);
    for (std::size_t k = 0; k < shown; ++k) {
        GridIcon const& item = items[k];
        auto const column = static_cast<float>(k % static_cast<std::size_t>(columns));
        auto const row = static_cast<float>(k / static_cast<std::size_t>(columns));
        // Starts past the cell's left and top lines and ends where the next ones begin, 35 pixels
        // square.
        ImVec2 const min = point(kGridCell * column + 1, kGridCell * row + 1);
        ImVec2 const max = point(kGridCell * column + kGridCell, kGridCell * row + kGridCell);
        addPicture(list, item.picture, min, max, IM_COL32_WHITE);
        if (!item.text.empty()) {
            ImVec2 const measured = font->CalcTextSizeA(textPoints, 1e9f, 0, item.text.c_str());
            ImVec2 const textAt(max.x - s - measured.x, max.y - measured.y);
            list->AddText(font, textPoints, textAt, IM_COL32_WHITE, item.text.c_str());
        }
        if (!item.tooltip.empty()) {
            script::recordItem(item.tooltip, min, max);
            if (ImGui::IsWindowHovered() && ImGui::IsMouseHoveringRect(min, max)) {
                // The "%s" keeps a percent sign in the tooltip from being read as a format.
                ImGui::SetTooltip("%s", item.tooltip.c_str());
            }
        }
    }
    return static_cast<int>(shown);
}

}  // namespace vastrel::client::classic
