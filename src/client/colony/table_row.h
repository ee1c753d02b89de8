#pragma once
// What a clickable row of a colony window's table answered this frame
// (UiContext::tableRow, defined in table_row.cpp).

namespace vastrel::client::classic {

struct RowClick {
    bool clicked = false;  // never also set for a double click
    bool doubleClicked = false;
    bool rightClicked = false;
    bool hovered = false;
};

}  // namespace vastrel::client::classic
