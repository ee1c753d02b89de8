#pragma once
// The makers of the Ships window and the design, carrier, order, name and stellar
// windows, for the window registry (client/classic/mode/make_screen.cpp);
// each is defined with its window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeCreateDesignScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeDesignsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeLaunchRecoverScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeViewOrdersScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeSelectWaypointScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeRenameScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeShipsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeStellarScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
