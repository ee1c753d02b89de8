#pragma once
// The framed lists and tables of the classic windows with the classic
// scroll bar: the wheel, the arrows and the thumb move a list by whole
// rows, Dear ImGui's own scroll bar never shows, and each list's scroll
// bar is tagged for scripts and lessons. Also the head rows over column
// lists, the flat glyph buttons and the two size rules of list windows.
// Sizes are classic pixels times the painter's uiScale unless said
// otherwise; frame thread only.

#include "client/classic/kit/painter.h"

#include <imgui.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ImGuiWindow;

namespace vastrel::client::classic {

class UiContext;

struct TableColumn {
    char const* label = nullptr;  // also the UI item label of a sortable head
    float width = 0;              // 0 or less: the rest of the row
    std::uint32_t colour = 0;     // 0xRRGGBB; 0 for the default head colours
    bool sortable = false;
    std::int32_t icon = -1;  // a 16-pixel icon of the general sheet after the label; negative: none
};

// One open list or table.
struct ScrollRegion {
    float step = 0;  // row height; scrolling snaps to multiples of it
    ImGuiWindow* frameWindow = nullptr;
    ImGuiWindow* scrollWindow = nullptr;
    bool disabled = false;  // begun inside a disabled block
    std::string label;      // the id without its leading '#'s
};

// The open regions, innermost last; empty between frames when every begin
// was ended.
[[nodiscard]] std::vector<ScrollRegion>& scrollRegions();

// A framed list of rows `step` classic pixels high; `size` is in points
// (Dear ImGui's child sizes). The rows follow, then endRows.
void beginRows(Painter const& painter, char const* id, ImVec2 size, float step, ImGuiChildFlags childFlags = 0,
               bool border = true);
// Ends the innermost region and draws its scroll bar; nothing when none is
// open.
void endRows(Painter const& painter);
// A framed Dear ImGui table; only when it opened does the caller fill it
// and call endTable.
bool beginTable(Painter const& painter, char const* id, int columns, ImGuiTableFlags flags, ImVec2 outerSize,
                float step);
void endTable(Painter const& painter);
// The scroll bar of a region just ended, beside its scrolling window whose
// screen top and height are given; ends the region's frame.
void scrollBar(Painter const& painter, ScrollRegion const& region, float top, float height);
// An up or down arrow `side` points square: the rows to move this frame
// (1 on the press, more while held).
[[nodiscard]] std::int32_t arrowButton(Painter const& painter, char const* id, bool up, float side, bool enabled);

// The column edges from 0, one more than the columns; every column of
// width 0 or less takes the whole rest.
[[nodiscard]] std::vector<float> columnEdges(UiContext const& ui, std::span<TableColumn const> columns,
                                             float totalWidth);
// A head row at the cursor: the sortable head clicked, or -1.
std::int32_t columnHeads(UiContext& ui, char const* id, std::span<TableColumn const> columns, float totalWidth);
// The head row of the open table: the column clicked, or -1.
std::int32_t drawTableHeader(UiContext& ui, std::span<TableColumn const> columns);
void headCell(UiContext const& ui, ImDrawList* drawList, ImVec2 min, ImVec2 max, TableColumn const& column,
              bool hovered, bool held);

enum class Glyph : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3, Square = 4 };

// A button of `size` classic pixels with a drawn glyph, repeating while
// held; true when pressed and enabled.
bool flatButton(Painter const& painter, char const* id, Glyph glyph, ImVec2 size, bool enabled);
// The face of a drawn button: its outline and the glyph in `colour`; `u`
// and `r` are the painter's scale and pixels per point.
void drawGlyphButton(float u, float r, ImDrawList* drawList, ImVec2 min, ImVec2 max, Glyph glyph, ImU32 colour);
// An outline one classic pixel thick in whole display pixels, inside the
// rectangle (filled when it is too small for one).
void outlineRect(float u, float r, ImDrawList* drawList, ImVec2 min, ImVec2 max, ImU32 colour);

// The room for a list in a window whose other parts take 265 classic
// pixels, at least 36.
[[nodiscard]] float listHeight(UiContext const& ui);
// A width less the room of the scroll bar, at least 1.
[[nodiscard]] float innerWidth(Painter const& painter, float width);

}  // namespace vastrel::client::classic
