#pragma once
// A grid of square picture cells with a number in each cell's corner and a
// tooltip, as the ground combat window shows troops and facilities. Items
// beyond the grid's cells are not drawn.

#include "client/textures/picture.h"

#include <imgui.h>

#include <span>
#include <string>

namespace vastrel::client::classic {

class UiContext;

struct GridIcon {
    Picture picture;      // drawn over the whole cell; nothing when empty
    std::string text;     // in the cell's lower right corner
    std::string tooltip;  // while the mouse is over the cell
};

inline constexpr float kGridCell = 36;  // classic pixels

// `at` is the grid's top-left screen point, `size` in classic pixels; the
// lines are drawn in the current window. How many items were drawn.
int drawIconGrid(UiContext& ui, ImVec2 at, ImVec2 size, int columns, int rows, std::span<GridIcon const> items);

}  // namespace vastrel::client::classic
