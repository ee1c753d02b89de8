#pragma once
// One row of the ship, colony and vehicle windows' lists: a selectable strip
// with an optional status dot, an optional picture column and one or two
// lines of text, drawn inside a list region (UiContext::beginList and
// endList, defined in ship_lists.cpp with Dialog::stepButtons). Plain
// immediate mode: what is selected and enabled is the caller's, and the row
// only answers what happened to it this frame. Sizes are classic pixels
// times the UI scale.

#include "client/textures/picture.h"

#include <imgui.h>

#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {

class UiContext;

struct ListRowStyle {
    float height = 36;       // classic pixels
    float pictureSize = 0;   // the side of the picture column; 0: none
    float indent = 0;        // of the row's content
    std::int32_t status = 0;  // 0 no dot, 2 a green dot, anything else a blue one
    bool selected = false;
    bool enabled = true;      // false: dimmed, never clicked
};

struct ListRowResult {
    bool clicked = false;
    bool rightClicked = false;  // only an enabled row
    bool hovered = false;
};

// Where a row's parts go, in points, for a row whose top-left corner is
// `topLeft` at UI scale `s` with a font of `fontSize` points.
struct ListRowLayout {
    float height = 0;
    bool dot = false;
    ImVec2 dotCentre;
    float dotRadius = 0;
    bool pictureColumn = false;
    ImVec2 pictureMin;  // the picture's square, drawn only with a texture
    ImVec2 pictureMax;
    ImVec2 line1;
    float line1Size = 0;
    ImVec2 line2;  // only with a second line
    float line2Size = 0;
};
[[nodiscard]] ListRowLayout listRowLayout(ListRowStyle const& style, float s, float fontSize, ImVec2 topLeft,
                                          bool twoLines) noexcept;

// The row under `rowId`, which scopes its "##row" selectable, so that every
// row of a list shares the label. An empty `line2` centres `line1`.
ListRowResult listRow(UiContext& ui, std::int32_t rowId, Picture const& picture, std::string_view line1,
                      std::string_view line2, ListRowStyle const& style);

}  // namespace vastrel::client::classic
