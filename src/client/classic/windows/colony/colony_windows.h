#pragma once
// The makers of the colony and cargo windows, for the window registry
// (client/classic/mode/make_screen.cpp); each is defined with its window.

#include "client/classic/kit/screen.h"

#include <memory>

namespace vastrel::client::classic {

[[nodiscard]] std::unique_ptr<Screen> makeAbandonPlanetScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeCargoTransferScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeColoniesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeConvertResourcesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeFleetTransferScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeJettisonScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makePlanetsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeQueuesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeScrapScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeSetQueueScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
