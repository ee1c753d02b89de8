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

// Warp points out of explored systems into unexplored ones that no other
// vehicle of the owner and no order of `output` is already warping through,
// system by system in id order.
[[nodiscard]] std::vector<ObjectId> explorePoints(GameState const& state, OrderCursor const& cursor,
                                                  OrderList const& output);

}  // namespace vastrel::game::orders
