#pragma once
// The makers of the in-game windows that live in the window libraries above
// the kit: declared here for the registry's rows, each defined with its
// window.

#include "client/classic/screen.h"

#include <memory>

namespace vastrel::client::classic {

// client/colony/
[[nodiscard]] std::unique_ptr<Screen> makeCargoTransferScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeConvertResourcesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeFleetTransferScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeJettisonScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
