#include "game/movement/route_preview.h"

#include "game/actions/order_kind.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_plan_parts.h"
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

// The route a walk follows, its steps laid a leg at a time as the walk
// comes to them: the walk plans again whenever a step leaves the route, so
// most legs of a plan are never walked. Its steps are those planRoute gives.
class WalkedRoute {
public:
    // False when no route leads from `start` to `target`.
    bool plan(RoutePlanCache::Shared& shared, Location const& start, Location const& target, std::uint16_t flags) {
        steps_.clear();
        legs_.clear();
        next_ = 0;
        from_ = start;
        if (!routing::validLocation(shared.galaxy, start)) return false;
        if (auto planned = routing::planLegsByGoalSearch(shared, start, target, flags, routing::kGoalSearchShare)) {
            if (!*planned) return false;
            legs_ = std::move(**planned);
            return true;
        }
        std::array<Location, 1> const goal{target};
        auto route = routing::planPlainly(shared, start, goal, flags);
        if (!route) return false;
        steps_ = std::move(route->steps);
        return true;
    }

    [[nodiscard]] std::vector<Location> const& steps() const noexcept { return steps_; }

    // Lays legs until the route has a step p; false when it ends before.
    bool reach(RoutePlanCache::Shared& shared, std::size_t p) {
        while (p >= steps_.size() && layNext(shared)) {
        }
        return p < steps_.size();
    }

    // Lays legs until a step lies outside the system or the route ends, so
    // that every step of the route's stay there is laid.
    void layThrough(RoutePlanCache::Shared& shared, SystemId system) {
        while (!steps_.empty() && steps_.back().system == system && layNext(shared)) {
        }
    }

private:
    bool layNext(RoutePlanCache::Shared& shared) {
        if (next_ >= legs_.size()) return false;
        routing::RouteLeg const& leg = legs_[next_++];
        routing::layLeg(shared, steps_, from_, leg);
        from_ = leg.to;
        return true;
    }

    std::vector<Location> steps_;
    std::vector<routing::RouteLeg> legs_;
    std::size_t next_ = 0;  // the first leg not laid
    Location from_;         // where it starts
};

class Walker {
public:
    Walker(Rules const& rules, GameState const& state, RouteMover const& mover, Random& random)
        : rules_(rules), state_(state), mover_(mover), random_(random), plans_(state, mover.empire),
          at_(mover.location), path_{mover.location} {}

    // Walks towards the target from where the mover stands; stops short when
    // there is no way on.
    void walkTo(Location const& target) {
        RoutePlanCache::Shared& shared = plans_.shared();
        bool planned = false;
        std::size_t p = 0;
        std::vector<Location> const& steps = route_.steps();
        for (std::int32_t k = 0; !(at_ == target) && k < kPreviewStepLimit; ++k) {
            if (!planned || !route_.reach(shared, p)) {
                planned = route_.plan(shared, at_, target, mover_.flags);
                p = 0;
                if (!planned || !route_.reach(shared, 0)) return;
            }
            if (!(steps[p].system == at_.system)) {
                if (mover_.fighter) return;
                enter(steps[p]);
                ++p;
                continue;
            }
            // Head for the last sector of the route in this system; the
            // route holds while the step lands on one of its sectors.
            route_.layThrough(shared, at_.system);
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
                planned = false;
            }
        }
    }

    std::vector<Location> take() { return std::move(path_); }

    // Whether a plan leads on from where the walk ended to the target.
    bool routeOnTo(Location const& target) {
        return at_ == target || route_.plan(plans_.shared(), at_, target, mover_.flags);
    }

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
    WalkedRoute route_;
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

namespace {

RouteMover vehicleMover(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return RouteMover{vehicle.owner, vehicle.location,
                      routeFlags(state, vehicle.owner, state.isMineSweeper(state.fleetRepresentative(vehicle))),
                      rules.vehicleType(state, vehicle) == VehicleType::Fighter};
}

std::vector<Vehicle const*> fleetMembers(GameState const& state, Fleet const& fleet) {
    std::vector<Vehicle const*> members;
    for (VehicleId const id : state.fleetMembers(fleet)) {
        if (Vehicle const* const member = state.findVehicle(id)) members.push_back(member);
    }
    return members;
}

RouteMover fleetMover(Rules const& rules, GameState const& state, Fleet const& fleet,
                      std::vector<Vehicle const*> const& members) {
    bool const sweeper = !members.empty() && state.isMineSweeper(state.fleetRepresentative(*members.front()));
    RouteMover mover{fleet.owner, fleet.location, routeFlags(state, fleet.owner, sweeper), false};
    for (Vehicle const* const member : members) {
        if (rules.vehicleType(state, *member) == VehicleType::Fighter) mover.fighter = true;
    }
    return mover;
}

bool routeKnownAfter(Rules const& rules, GameState const& state, RouteMover const& mover,
                     std::span<Order const> orders, Location const& target, Random& random) {
    // A place outside the galaxy is the order's own fault, which the
    // command's check names.
    if (!validTarget(state.galaxy, target)) return true;
    Walker walker(rules, state, mover, random);
    for (Order const& order : orders) {
        if (auto const at = orderTarget(state, mover.empire, order)) walker.walkTo(*at);
    }
    return walker.routeOnTo(target);
}

}  // namespace

RoutePreview vehicleRoutePreview(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                 Random& random) {
    RouteMover const mover = vehicleMover(rules, state, vehicle);
    RoutePreview preview;
    preview.path = previewOrders(rules, state, mover, vehicle.orders, random);
    preview.movementLeft = std::max(vehicle.movement, 0);
    preview.speed = currentSpeed(rules, state, vehicle);
    return preview;
}

RoutePreview fleetRoutePreview(Rules const& rules, GameState const& state, Fleet const& fleet, Random& random) {
    std::vector<Vehicle const*> const members = fleetMembers(state, fleet);
    RouteMover const mover = fleetMover(rules, state, fleet, members);
    RoutePreview preview;
    for (std::size_t i = 0; i < members.size(); ++i) {
        Vehicle const& member = *members[i];
        std::int32_t const speed = currentSpeed(rules, state, member);
        preview.movementLeft = i == 0 ? member.movement : std::min(preview.movementLeft, member.movement);
        preview.speed = i == 0 ? speed : std::min(preview.speed, speed);
    }
    preview.movementLeft = std::max(preview.movementLeft, 0);
    OrderList const orders = state.fleetOrders(fleet);
    preview.path = previewOrders(rules, state, mover, orders, random);
    return preview;
}

bool vehicleRouteKnown(Rules const& rules, GameState const& state, Vehicle const& vehicle, Location const& target,
                       Random& random) {
    return routeKnownAfter(rules, state, vehicleMover(rules, state, vehicle), vehicle.orders, target, random);
}

bool fleetRouteKnown(Rules const& rules, GameState const& state, Fleet const& fleet, Location const& target,
                     Random& random) {
    RouteMover const mover = fleetMover(rules, state, fleet, fleetMembers(state, fleet));
    OrderList const orders = state.fleetOrders(fleet);
    return routeKnownAfter(rules, state, mover, orders, target, random);
}

}  // namespace vastrel::game::movement
