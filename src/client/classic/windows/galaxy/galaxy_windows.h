#pragma once
// The makers of the galaxy map windows, for the window registry
// (client/classic/mode/make_screen.cpp) alone.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

// The Galaxy Map window; a callback in the args makes it pick a destination.
std::unique_ptr<Screen> makeGalaxyMapScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
