#pragma once
// What makes the in-game windows in the running client: the kit's registry
// for every kind, but for the kinds whose windows are built in the window
// libraries above the kit, which the kit cannot reach.

#include "client/classic/screen.h"

#include <memory>

namespace vastrel::client {

// The window of a kind, opened with the arguments; none for a value that is
// no kind.
[[nodiscard]] std::unique_ptr<classic::Screen> makeGameWindow(classic::ScreenId id, classic::ScreenArgs args);

}  // namespace vastrel::client
