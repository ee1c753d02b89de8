#include "game/movement/route_preview.h"

#include "game/actions/order_kind.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_planning.h"
#include "game/movement/safe_step.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vastrel::game::movement {

namespace {

bool validTarget(Galaxy const& galaxy, Location const& at) noexcept {
    return at.system.value >= 0 && static_cast<std::size_t>(at.system.value) < galaxy.systems.size() &&
           at.sector.x <= kSectorMax && at.sector.y <= kSectorMax;
}

// Where a movement order sends the mover; nothing for any other order and
// for a waypoint slot outside 0 to 9 or not set.
std::optional<Location> orderTarget(GameState const& state, EmpireId empire, Order const& order) {
    std::optional<Location> target;
    if (isOrderKind(order.kind, OrderKind::MoveToWaypoint)) {
        Empire const* const own = state.findEmpire(empire);
        if (own != nullptr && order.amount >= 0 && static_cast<std::size_t>(order.amount) < kWaypointCount) {
            Waypoint const& slot = own->waypoints[static_cast<std::size_t>(order.amount)];
            if (slot.set != 0 && slot.location.system.isSome()) target = slot.location;
        }
    } else if (isOrderKind(order.kind, OrderKind::MoveTo) && order.location.system.isSome()) {
        target = order.location;
    }
    if (target && !validTarget(state.galaxy, *target)) return std::nullopt;
    return target;
}

// Route flags for a mover of the empire: no warp points for a neutral one.
std::uint16_t routeFlags(GameState const& state, EmpireId owner, bool sweeper) {
    Empire const* const empire = state.findEmpire(owner);
    std::uint16_t flags = empire != nullptr && empire->isNeutral() ? 0 : kRouteWarpPoints;
    if (sweeper) flags |= kRouteMineSweeper;
    return flags;
}

class Walker {
public:
    Walker(Rules const& rules, GameState const& state, RouteMover const& mover, Random& random)
        : rules_(rules), state_(state), mover_(mover), random_(random), plans_(state, mover.empire),
          at_(mover.location), path_{mover.location} {}

    // Walks towards the target from where the mover stands; stops short when
    // there is no way on.
    void walkTo(Location const& target) {
        std::array<Location, 1> const goal{target};
        std::optional<Route> route;
        std::size_t p = 0;
        for (std::int32_t k = 0; !(at_ == target) && k < kPreviewStepLimit; ++k) {
            if (!route || p >= route->steps.size()) {
                route = planRoute(plans_, at_, goal, mover_.flags);
                p = 0;
                if (!route || route->steps.empty()) return;
            }
            std::vector<Location> const& steps = route->steps;
            if (!(steps[p].system == at_.system)) {
                if (mover_.fighter) return;
                enter(steps[p]);
                ++p;
                continue;
            }
            // Head for the last sector of the route in this system; the
            // route holds while the step lands on one of its sectors.
            std::size_t const first = p;
            while (p + 1 < steps.size() && steps[p + 1].system == at_.system) ++p;
            auto const step = safeStepToward(rules_, state_, mover_.empire, at_, steps[p].sector, random_);
            if (!step) return;
            enter(Location{at_.system, *step});
            std::size_t q = first;
            while (q <= p && !(steps[q].sector == *step)) ++q;
            if (q <= p) {
                p = q + 1;
            } else {
                route.reset();
            }
        }
    }

    std::vector<Location> take() { return std::move(path_); }

private:
    void enter(Location const& next) {
        at_ = next;
        if (!(path_.back() == next)) path_.push_back(next);
    }

    Rules const& rules_;
    GameState const& state_;
    RouteMover const& mover_;
    Random& random_;
    // The state stays as it is for the whole walk, so every plan shares
    // what the ones before it worked out.
    RoutePlanCache plans_;
    Location at_;
    std::vector<Location> path_;
};

}  // namespace

std::int64_t RoutePreview::turnsFor(std::int64_t n) const noexcept {
    std::int64_t const left = std::max<std::int64_t>(movementLeft, 0);
    if (left >= n || speed <= 0) return 0;
    return (n - left - 1) / speed + 1;
}

std::vector<Location> previewOrders(Rules const& rules, GameState const& state, RouteMover const& mover,
                                    std::span<Order const> orders, Random& random) {
    Walker walker(rules, state, mover, random);
    for (Order const& order : orders) {
        if (auto const target = orderTarget(state, mover.empire, order)) walker.walkTo(*target);
    }
    return walker.take();
}

RoutePreview vehicleRoutePreview(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                 Random& random) {
    RouteMover const mover{vehicle.owner, vehicle.location,
                           routeFlags(state, vehicle.owner, state.isMineSweeper(state.fleetRepresentative(vehicle))),
                           rules.vehicleType(state, vehicle) == VehicleType::Fighter};
    RoutePreview preview;
    preview.path = previewOrders(rules, state, mover, vehicle.orders, random);
    preview.movementLeft = std::max(vehicle.movement, 0);
    preview.speed = currentSpeed(rules, state, vehicle);
    return preview;
}

RoutePreview fleetRoutePreview(Rules const& rules, GameState const& state, Fleet const& fleet, Random& random) {
    std::vector<Vehicle const*> members;
    for (VehicleId const id : state.fleetMembers(fleet)) {
        if (Vehicle const* const member = state.findVehicle(id)) members.push_back(member);
    }
    bool const sweeper = !members.empty() && state.isMineSweeper(state.fleetRepresentative(*members.front()));
    RouteMover mover{fleet.owner, fleet.location, routeFlags(state, fleet.owner, sweeper), false};
    RoutePreview preview;
    for (std::size_t i = 0; i < members.size(); ++i) {
        Vehicle const& member = *members[i];
        if (rules.vehicleType(state, member) == VehicleType::Fighter) mover.fighter = true;
        std::int32_t const speed = currentSpeed(rules, state, member);
        preview.movementLeft = i == 0 ? member.movement : std::min(preview.movementLeft, member.movement);
        preview.speed = i == 0 ? speed : std::min(preview.speed, speed);
    }
    preview.movementLeft = std::max(preview.movementLeft, 0);
    OrderList const orders = state.fleetOrders(fleet);
    preview.path = previewOrders(rules, state, mover, orders, random);
    return preview;
}

}  // namespace vastrel::game::movement
