#pragma once
// What the setup panels share: the popup opened from its flags, the grey
// intro under the title, the buttons placed in the box, Done or Escape
// closing it, and what a typed limit stores.

#include "client/classic/front/menu_widgets.h"

#include <imgui.h>

#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {

// Opens the Dear ImGui popup once asked and begins its modal box of `size`
// classic pixels; false (and the popup marked closed when Dear ImGui shut
// it) when there is nothing to draw.
bool beginPanel(MenuPopup& popup, MenuContext const& context, char const* id, ImVec2 size, std::string_view title);
// The intro at (10, 36) of the box wrapped at `wrap` classic pixels; its
// height in classic pixels.
float panelIntro(MenuContext const& context, std::string_view text, float wrap);
// A classic button at a box point, `size` classic pixels.
bool panelButton(MenuContext const& context, ImVec2 at, ImVec2 size, std::string_view label);
// Closes the popup on `done` or Escape (no item active), then ends it.
void closePanelOn(MenuPopup& popup, bool done);

// A limit entered in units: 0 or less is one unit, more than `largest`
// units is `largest`.
[[nodiscard]] std::int64_t limitEntry(std::int64_t entered, std::int64_t unit, std::int64_t largest) noexcept;

}  // namespace vastrel::client::classic
