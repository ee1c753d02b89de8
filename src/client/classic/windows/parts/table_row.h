#pragma once
// What a clickable row of a colony window's table answered this frame
// (UiContext::tableRow, defined in table_row.cpp), and the cells such rows
// are filled with.

#include "client/textures/picture.h"

#include <imgui.h>

#include <span>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {

class UiContext;

struct RowClick {
    bool clicked = false;  // never also set for a double click
    bool doubleClicked = false;
    bool rightClicked = false;
    bool hovered = false;
};

// The open table's columns: a name and a width in classic pixels, fixed,
// or stretching when 0 or less.
void setupTableColumns(UiContext const& ui, std::span<std::pair<char const*, float> const> columns);
// Moves the cursor down so that something `height` points high sits in the
// middle of a table row.
void centreInTableRow(UiContext const& ui, float height);
// A one-line text in its colour, centred in the row's height and cut to
// the room left in the cell.
void tableCellText(UiContext const& ui, std::string_view text, ImVec4 colour);
// A picture `size` classic pixels square, centred in the row's height.
void tableCellPicture(UiContext& ui, Picture const& picture, float size);

}  // namespace vastrel::client::classic
