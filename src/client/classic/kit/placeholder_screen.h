#pragma once
// The window of a kind whose own window is not built yet: its title, a line
// saying so and a Close button. It tags itself as its own window would, so
// that lessons and scripts find it and can close it.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makePlaceholderScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
