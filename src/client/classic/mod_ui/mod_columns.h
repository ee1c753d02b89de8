#pragma once
// The mods' extra columns of the Ships, Planets, Colonies and Designs
// lists: which columns a list has, and the table a window shows them in,
// a picture and a name per listed thing and one value per column. The
// windows fill the rows in their own order and act on the clicks.

#include "client/classic/mod_ui/mod_values.h"
#include "client/textures/picture.h"
#include "mods/ui_declarations.h"

#include <imgui.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

struct ModListRow {
    std::string name;
    Picture picture;  // none when its texture is 0
    ModSubject subject;
};

// Row indices in the given rows; none when nothing happened to a row.
struct ModListClick {
    std::optional<std::size_t> clicked;
    std::optional<std::size_t> rightClicked;
    std::optional<std::size_t> hovered;
};

// The columns the enabled mods declare for the list, in declaration order
// (mods in load order); empty when none does.
[[nodiscard]] std::vector<mods::ColumnDecl const*> modColumns(UiContext& ui, mods::ListKind list);
// The table `id` of outer `size` (points) over the rows; `nameWidth` is
// the Name column's width in classic pixels. Without rows it says
// "Nothing to show."; while values are still being worked out a grey line
// under it says so.
ModListClick drawModColumnsTable(UiContext& ui, char const* id, std::span<ModListRow const> rows,
                                 mods::ListKind list, ImVec2 size, float nameWidth);

}  // namespace vastrel::client::classic
