#pragma once
// The makers of the in-game windows that live in the window libraries above
// the kit: declared here for the registry's rows, each defined with its
// window.

#include "client/classic/screen.h"

#include <memory>

namespace vastrel::client::classic {

// client/colony/
// Opened with a space object id: the colony to give up.
[[nodiscard]] std::unique_ptr<Screen> makeAbandonPlanetScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeCargoTransferScreen(ScreenId id, ScreenArgs args);
// Opened with a planet's object id, the map rings its system first.
[[nodiscard]] std::unique_ptr<Screen> makeColoniesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeConvertResourcesScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeFleetTransferScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeJettisonScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makePlanetsScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeQueuesScreen(ScreenId id, ScreenArgs args);
// Opened with a vehicle id (its place), else a space object id (a colony's
// place; with the text "facilities" its facilities first), else a location.
[[nodiscard]] std::unique_ptr<Screen> makeScrapScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeSetQueueScreen(ScreenId id, ScreenArgs args);

// client/ships/
[[nodiscard]] std::unique_ptr<Screen> makeCreateDesignScreen(ScreenId id, ScreenArgs args);
[[nodiscard]] std::unique_ptr<Screen> makeDesignsScreen(ScreenId id, ScreenArgs args);
// Opened with a vehicle id (the place it stands and, if it carries, the
// carrier) or else a space object id (a colony's place and the colony).
[[nodiscard]] std::unique_ptr<Screen> makeLaunchRecoverScreen(ScreenId id, ScreenArgs args);

}  // namespace vastrel::client::classic
