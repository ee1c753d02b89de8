#pragma once
// The makers of the windows that manage the running game, for the window
// registry (client/classic/mode/make_screen.cpp); each is defined with its
// window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeGameMenuScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
