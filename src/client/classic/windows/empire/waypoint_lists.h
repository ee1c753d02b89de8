#pragma once
// What the Waypoints window lists of an empire's ten waypoints: a slot's
// shown name, the map's number labels, the ships ordered to a waypoint and
// the space yards whose construction queues send their new ships there.

#include "client/classic/windows/parts/galaxy_map_view.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
struct Waypoint;
}  // namespace vastrel::game

namespace vastrel::client::classic {

// The stored name, or "Waypoint {}" with slot + 1 when it is empty.
[[nodiscard]] std::string waypointName(game::Waypoint const& waypoint, std::int32_t slot);

// The number (slot + 1) of every set slot, in slot order, on its system;
// two waypoints in one system share its label place.
[[nodiscard]] std::vector<MapLabel> waypointLabels(game::Empire const& empire);

// The empire's vehicles (with a count above 0) with a Move To Waypoint order
// naming the slot, in vehicle order.
[[nodiscard]] std::vector<game::VehicleId> shipsHeadingTo(game::GameState const& state, game::EmpireId empire,
                                                          std::int32_t slot);

// The planets of the empire's colonies whose queues send new ships to the
// slot, then its vehicles whose queues do, by name.
[[nodiscard]] std::vector<std::string> yardsSendingTo(game::GameState const& state, game::EmpireId empire,
                                                      std::int32_t slot);

}  // namespace vastrel::client::classic
