#pragma once
// The window registry: the in-game window of each kind, made by the window
// library that owns it. It lies above every window library, so that the
// windows never include each other: a window opens another through
// UiContext::openScreen.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

// The window of a kind, opened with the arguments; none for a value that is
// no kind.
[[nodiscard]] std::unique_ptr<Screen> makeScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
