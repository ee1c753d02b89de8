// Expanding goal orders: each order given to a vehicle or fleet becomes the
// orders that carry it out, walked with the group's cursor.

#include "game/orders/order_expansion.h"

#include "game/actions/order_kind.h"
#include "game/movement/route_planning.h"
#include "game/orders/goal_places.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// "all": the Load Cargo that Colonize adds takes every colonist there is.
inline constexpr std::int32_t kLoadEverything = -1;

bool ownerIsEmpire(GameState const& state, EmpireId owner) noexcept {
    return owner.value >= 0 && static_cast<std::size_t>(owner.value) < state.empires.size();
}

// A Move To the chosen place, the cursor advancing.
void moveToNearest(Rules const& rules, GameState const& state, OrderCursor& cursor,
                   std::vector<Location> const& places, OrderList& output, bool& placed) {
    if (placed) return;
    std::optional<std::size_t> const chosen = rules.nearestReachable(state, cursor, places);
    if (!chosen) return;
    Order move = orders::newOrder(orderKindValue(OrderKind::MoveTo));
    move.location = places[*chosen];
    output.push_back(move);
    state.advanceCursor(cursor, move);
    placed = true;
}

void expandExplore(Rules const& rules, GameState const& state, OrderCursor& cursor, OrderList& output) {
    if ((rules.routeOptions(state, cursor) & movement::kRouteWarpPoints) == 0) return;
    std::vector<ObjectId> const points = orders::explorePoints(state, cursor, output);
    std::vector<Location> places;
    places.reserve(points.size());
    for (ObjectId const id : points) places.push_back(state.galaxy.objects[static_cast<std::size_t>(id.value)].location());
    std::optional<std::size_t> const chosen = rules.nearestReachable(state, cursor, places);
    if (!chosen) return;
    Location const place = places[*chosen];
    if (orders::validLocation(state.galaxy, place)) {
        Order move = orders::newOrder(orderKindValue(OrderKind::MoveTo));
        move.location = place;
        output.push_back(move);
        state.advanceCursor(cursor, move);
    }
    Order warp = orders::newOrder(orderKindValue(OrderKind::WarpThrough));
    warp.location = place;
    warp.object = points[*chosen].value;
    output.push_back(warp);
    state.advanceCursor(cursor, warp);
}

// Where an order that names an object applies; nowhere (so no move) when
// the object does not exist.
Location objectPlace(GameState const& state, std::int32_t object) {
    Object const* const found = orders::existingObject(state, object);
    return found != nullptr ? found->location() : Location{};
}

}  // namespace

std::uint16_t Rules::routeOptions(GameState const& state, OrderCursor const& cursor) const {
    std::uint16_t options = 0;
    Empire const* const owner = state.findEmpire(cursor.owner);
    bool const fighter = std::any_of(cursor.vehicles.begin(), cursor.vehicles.end(), [&](VehicleId id) {
        Vehicle const* const member = state.findVehicle(id);
        return member != nullptr && vehicleType(state, *member) == VehicleType::Fighter;
    });
    if (!fighter && (owner == nullptr || !owner->isNeutral())) options |= movement::kRouteWarpPoints;
    VehicleId const lead = cursor.lead.isSome() ? cursor.lead
                           : cursor.vehicles.empty() ? VehicleId::none()
                                                     : cursor.vehicles.front();
    Vehicle const* const leader = lead.isSome() ? state.findVehicle(lead) : nullptr;
    if (leader != nullptr && state.isMineSweeper(*leader)) options |= movement::kRouteMineSweeper;
    return options;
}

std::optional<std::size_t> Rules::nearestReachable(GameState const& state, OrderCursor const& cursor,
                                                   std::span<Location const> candidates) const {
    Location const start = orders::validLocation(state.galaxy, cursor.origin) ? cursor.origin : cursor.location;
    if (candidates.empty() || !orders::validLocation(state.galaxy, start)) return std::nullopt;
    std::optional<movement::Route> const route =
        movement::planRoute(state, cursor.owner, start, candidates, routeOptions(state, cursor));
    if (!route) return std::nullopt;
    return static_cast<std::size_t>(route->goalIndex);
}

void Rules::expandOrder(GameState const& state, OrderCursor& cursor, Order const& order, OrderList& output) const {
    if (!ownerIsEmpire(state, cursor.owner)) {
        output.push_back(order);
        return;
    }
    switch (static_cast<OrderKind>(order.kind)) {
    case OrderKind::WarpThrough:
        state.appendWithMove(cursor, objectPlace(state, order.object), order, output);
        return;
    case OrderKind::Attack:
        if (Object const* const point = orders::existingObject(state, order.object);
            point != nullptr && point->kind == kObjectWarpPoint) {
            Order warp = orders::newOrder(orderKindValue(OrderKind::WarpThrough));
            warp.location = point->location();
            warp.object = order.object;
            state.appendWithMove(cursor, point->location(), warp, output);
            return;
        }
        break;
    case OrderKind::Resupply: {
        bool placed = false;
        moveToNearest(*this, state, cursor, orders::resupplyPlaces(*this, state, cursor), output, placed);
        return;
    }
    case OrderKind::Repair: {
        orders::RepairPlaces const places = orders::repairPlaces(*this, state, cursor);
        bool placed = false;
        moveToNearest(*this, state, cursor, places.facilities, output, placed);
        moveToNearest(*this, state, cursor, places.ships, output, placed);
        return;
    }
    case OrderKind::Explore:
        expandExplore(*this, state, cursor, output);
        return;
    case OrderKind::Colonize: {
        if (!cursor.originCarriesColonists && order.amount != 1) {
            Order load = orders::newOrder(orderKindValue(OrderKind::LoadCargo));
            load.location = cursor.location;
            load.amount = kLoadEverything;
            output.push_back(load);
            state.advanceCursor(cursor, load);
        }
        Order colonize = order;
        colonize.amount = 1;
        state.appendWithMove(cursor, objectPlace(state, order.object), colonize, output);
        return;
    }
    case OrderKind::LoadCargo:
    case OrderKind::DropCargo:
    case OrderKind::LaunchUnits:
    case OrderKind::RecoverUnits:
        state.appendWithMove(cursor, order.location, order, output);
        return;
    default:
        break;
    }
    output.push_back(order);
    state.advanceCursor(cursor, order);
}

OrderList Rules::expandOrders(GameState const& state, OrderCursor& cursor, OrderList const& oldOrders,
                              OrderList const& newOrders) const {
    OrderList output;
    if (newOrders.empty()) return output;
    auto const differs = std::mismatch(newOrders.begin(), newOrders.end(), oldOrders.begin(), oldOrders.end());
    auto const kept = static_cast<std::size_t>(differs.first - newOrders.begin());
    output.reserve(newOrders.size());
    for (std::size_t i = 0; i < kept; ++i) {
        output.push_back(newOrders[i]);
        state.advanceCursor(cursor, newOrders[i]);
    }
    for (std::size_t i = kept; i < newOrders.size(); ++i) expandOrder(state, cursor, newOrders[i], output);
    return output;
}

}  // namespace vastrel::game
