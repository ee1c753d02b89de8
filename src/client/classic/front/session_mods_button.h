#pragma once
// The "Mods" button of the front screens, with a line above it saying
// which mods the session has enabled.

#include <imgui.h>

namespace vastrel::client::classic {

struct MenuContext;

// The summary "Mods: ..." in the small grey style, its left and bottom at
// `summaryPosition`, and the classic "Mods" button at `buttonPosition`;
// window points, the button's size in points. True when clicked.
bool drawSessionModsButton(MenuContext const& context, ImVec2 summaryPosition, ImVec2 buttonPosition,
                           ImVec2 buttonSize, float wrapWidth);

}  // namespace vastrel::client::classic
