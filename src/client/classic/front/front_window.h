#pragma once
// The window of the network and play-by-e-mail front screens: at most
// 900 x 668 classic pixels, centred in the classic layout in use, fixed, with
// the classic body font at size 13 pushed while it is open.

#include "client/classic/kit/painter.h"

#include <imgui.h>

#include <optional>
#include <string>

namespace vastrel::client::classic {

// Begins the window; true when its contents are to be drawn. Always call
// endFrontWindow after it.
bool beginFrontWindow(Painter const& painter, char const* title);
void endFrontWindow(Painter const& painter);

// A wrapped line, tagged with its own text so that scripts and tests can
// read what the screen says.
void frontLine(std::string const& text, std::optional<ImVec4> colour = std::nullopt);
void disabledFrontLine(std::string const& text);

}  // namespace vastrel::client::classic
