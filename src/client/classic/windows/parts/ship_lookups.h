#pragma once
// The ship, colony and vehicle windows' lookups of the current empire's
// things in the session's state: where a window starts when it is given
// nothing, whether an id names something of the empire's own, and what of
// its own stands in one sector. Nothing while no game runs.

#include "game/model/colony.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/vehicle.h"

#include <optional>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

// The first own vehicle in id order that is no unit group, else the first
// own vehicle; -1 when the empire has none.
[[nodiscard]] game::VehicleId defaultVehicle(UiContext const& ui);
// The first own homeworld colony in slot order, else the first own colony.
[[nodiscard]] std::optional<game::ObjectId> defaultColony(UiContext const& ui);

// Null for -1, an id the state lacks and what another empire owns.
[[nodiscard]] game::Vehicle const* ownVehicle(UiContext const& ui, game::VehicleId id);
[[nodiscard]] game::Colony const* ownColony(UiContext const& ui, game::ObjectId object);

// The own vehicles at that system and sector, in id order.
[[nodiscard]] std::vector<game::Vehicle const*> ownVehiclesIn(UiContext const& ui, game::Location const& location);
// The own colonies on the planets and asteroid fields of the sector, in
// GameState::planetsAt order.
[[nodiscard]] std::vector<game::Colony const*> ownColoniesIn(UiContext const& ui, game::Location const& location);

// The same answers as ids, for the windows that keep ids.
[[nodiscard]] std::vector<game::ObjectId> ownColoniesAt(UiContext const& ui, game::Location const& location);
[[nodiscard]] std::vector<game::VehicleId> ownVehiclesAt(UiContext const& ui, game::Location const& location);

}  // namespace vastrel::client::classic
