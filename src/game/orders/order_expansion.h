#pragma once
// The expansion of goal orders into the orders that carry them out. The
// operations themselves are members: the cursors of GameState
// (model/game_state.h, order_cursor.cpp) and the expansion of Rules
// (rules/rules.h, order_expansion.cpp, goal_places.cpp). This header holds
// the small helpers they share.

#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

// Sorted by system, then x, then y; repeats removed.
void sortUniqueLocations(std::vector<Location>& locations);

namespace orders {

// The system is one of the galaxy's and the sector lies in 0 to 12.
[[nodiscard]] bool validLocation(Galaxy const& galaxy, Location const& location) noexcept;

// The object when its system's object list holds it.
[[nodiscard]] Object const* existingObject(GameState const& state, std::int32_t object) noexcept;

// An order of the kind with every other field at its initial value.
[[nodiscard]] Order newOrder(std::uint8_t kind) noexcept;

// The vehicle's cargo holds people.
[[nodiscard]] bool carriesColonists(Vehicle const& vehicle) noexcept;

}  // namespace orders
}  // namespace vastrel::game
