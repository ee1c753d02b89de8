/*
 * Each builder starts from plainOrder, which sets the kind alone, and fills in just the fields its
 * kind of order uses.
 */
#include "game/ai/planning/ai_orders.h"

#include "game/actions/order_kind.h"

namespace vastrel::game::ai {

Order plainOrder(std::uint8_t kind) {
    Order order;
    order.kind = kind;
    return order;
}

Order moveToOrder(Location const& location) {
    Order order = plainOrder(kOrderMoveTo);
    order.location = location;
    return order;
}

Order seekOrder(Location const& location) {
    Order order = plainOrder(kOrderSeek);
    order.location = location;
    return order;
}

Order seekVehicleOrder(Vehicle const& vehicle) {
    Order order = seekOrder(vehicle.location);
    order.vehicle = vehicle.id.value;
    return order;
}

Order seekObjectOrder(GameState const& state, ObjectId object) {
    Order order = plainOrder(kOrderSeek);
    order.object = object.value;
    // An id that names no object still travels in the order; the location alone keeps its default.
    if (Object const* const found = state.findObject(object)) order.location = found->location();
    return order;
}

Order warpThroughOrder(GameState const& state, ObjectId point) {
    Order order = seekObjectOrder(state, point);
    // The seek order already holds the point's id and place, so changing the kind is enough.
    order.kind = orderKindValue(OrderKind::WarpThrough);
    return order;
}

Order attackOrder() { return plainOrder(kOrderAttack); }

Order joinFleetOrder(FleetId fleet) {
    Order order = plainOrder(kOrderJoinFleet);
    // The order has no field set for a fleet here, so readers must take the id from the amount.
    order.amount = fleet.value;
    return order;
}

}  // namespace vastrel::game::ai
