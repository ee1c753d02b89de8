#pragma once
// The places the goal orders look for: depots to resupply at, repair
// facilities, unexplored warp points. Each list is in the order the
// expansion hands to route planning.

#include "game/model/game_state.h"
#include "game/model/location.h"
#include "game/model/order_cursor.h"
#include "game/model/orders.h"

#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::orders {

// Sorted; planets of colonies where the owner may resupply, in explored
// systems, with no detected armed hostile standing guard.
[[nodiscard]] std::vector<Location> resupplyPlaces(Rules const& rules, GameState const& state,
                                                   OrderCursor const& cursor);

struct RepairPlaces {
    std::vector<Location> facilities;  // colonies and bases, sorted
    std::vector<Location> ships;       // sorted
};
[[nodiscard]] RepairPlaces repairPlaces(Rules const& rules, GameState const& state, OrderCursor const& cursor);

// The objects of the list's Warp Through orders from the position on.
void addWarpClaims(OrderList const& list, std::size_t from, std::vector<std::int32_t>& claimed);
// Claimed by the Warp Through orders of the owner's other living vehicles.
[[nodiscard]] std::vector<std::int32_t> claimedByOthers(GameState const& state, OrderCursor const& cursor);
// Warp points out of systems the empire has explored into ones it has not,
// system by system in id order, each system's in its own order.
[[nodiscard]] std::vector<ObjectId> unexploredWarpPoints(GameState const& state, EmpireId empire);

}  // namespace vastrel::game::orders
