/*
 * Adds to the end of the caller's list and leaves what is already there; on false, the caller must
 * ask again after the jump.
 */
#include "game/ai/fleets/go_then_do.h"

#include "game/ai/planning/ai_orders.h"

namespace vastrel::game::ai {

bool goThenDo(Location const& from, OrderList& orders, Location const& target, Order const& order) {
    if (target.system != from.system) {
        orders.push_back(moveToOrder(target));
        return false;
    }
    if (target.sector != from.sector) orders.push_back(moveToOrder(target));
    orders.push_back(order);
    return true;
}

}  // namespace vastrel::game::ai
