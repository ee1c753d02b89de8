#pragma once
// The borderless, fixed-size windows the tactical battle opens over its map
// (the orders and the piece report): centred on the small-screen layout,
// drawn entirely by their caller, which ends them with ImGui::End().

#include "client/classic/kit/classic_layout.h"

namespace vastrel::client::classic {

struct Painter;

// The classic rectangle of a panel of that size, centred.
[[nodiscard]] ClassicRect centredPanelRect(float width, float height);

// Begins the panel's window over `rect`; true when it is shown.
bool beginCentredPanel(Painter const& painter, char const* name, ClassicRect const& rect);

}  // namespace vastrel::client::classic
