#pragma once
// The makers of the windows built in the libraries above the kit, which
// the window registry names in its rows; each is defined with its window
// and linked in with the program.

#include "client/classic/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeDesignsScreen(ScreenId id, ScreenArgs args);  // client/ships

}  // namespace vastrel::client::classic
