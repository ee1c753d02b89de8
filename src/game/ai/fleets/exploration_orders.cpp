#include "game/ai/fleets/exploration_orders.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/fleets/fleet_orders.h"
#include "game/ai/situation/measures.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_planning.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::ai {
namespace {

// Attack Ships per unexplored warp point below which none goes through one
// that others already took.
constexpr std::int64_t kShipsToGoAgain = 3;
// Attack Ships per target above which a target gets a second scout, and a
// third.
constexpr std::int64_t kShipsForSecondScout = 5;
constexpr std::int64_t kShipsForThirdScout = 8;
// Scouts carry at most this many broken parts.
constexpr std::int64_t kMostBrokenParts = 3;

std::int64_t countOf(std::vector<std::uint32_t> const& list) noexcept { return static_cast<std::int64_t>(list.size()); }

std::int64_t attackShipsOf(AiContext& context) {
    std::int64_t ships = 0;
    for (Vehicle const& vehicle : context.ourVehicles()) {
        if (vehicle.isAlive() && context.designInfo(vehicle.design).typeName == "Attack Ship") ++ships;
    }
    return ships;
}

// The targets for `ships` Attack Ships: the unvisited warp points, or, with
// none left and ships enough, every unexplored one again; repeated while
// there are many ships for each. False when there is nothing to explore.
bool chooseTargets(std::vector<std::uint32_t>& targets, std::vector<std::uint32_t> const& unexplored,
                   std::int64_t ships) {
    if (targets.empty()) {
        if (ships <= kShipsToGoAgain * countOf(unexplored)) return false;
        targets = unexplored;
    }
    if (targets.empty() || ships <= kShipsForSecondScout * countOf(targets)) return !targets.empty();
    std::vector<std::uint32_t> const once = targets;
    for (std::uint32_t const point : once) {
        if (ships > kShipsForSecondScout * countOf(targets)) targets.push_back(point);
        if (ships > kShipsForThirdScout * countOf(targets)) targets.push_back(point);
    }
    return true;
}

// A carrier scouts while its hold is more than half full of its own kind of
// units: fighters for a carrier, drones for a drone carrier.
bool isLoadedCarrier(AiContext const& context, Vehicle const& vehicle, std::int32_t role) {
    VehicleType carried = VehicleType::Fighter;
    if (role == static_cast<std::int32_t>(DesignRole::DroneCarrier)) {
        carried = VehicleType::Drone;
    } else if (role != static_cast<std::int32_t>(DesignRole::Carrier)) {
        return false;
    }
    Rules const& rules = *context.rules;
    if (firstUnitsOfType(rules, context.state, vehicle.cargo.units, carried) == nullptr) return false;
    std::int64_t const space = rules.cargoCapacity(context.state, vehicle);
    return space > 0 && space < 2 * rules.cargoUsed(context.state, vehicle.cargo);
}

bool isScout(AiContext& context, Vehicle const& vehicle) {
    if (!vehicle.isAlive() || !context.mayControlVehicle(vehicle, MinisterArea::Exploration) ||
        !vehicle.fleet.isNone() || vehicle.status != kVehicleNormal || vehicle.supply <= 0)
        return false;
    // A Seek first may be followed by more; other orders are someone else's.
    if (!vehicle.orders.empty() && vehicle.orders.front().kind != kOrderSeek) return false;
    DesignInfo const& info = context.designInfo(vehicle.design);
    std::string const type = info.typeName;
    std::int32_t const role = info.role;
    if (type != "Attack Ship" && type != "Attack Base" && !isLoadedCarrier(context, vehicle, role)) return false;
    return brokenComponents(*context.rules, context.state, vehicle) <= kMostBrokenParts;
}

}  // namespace

std::int32_t movementThisTurn(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    if (state.turn < vehicle.immobile_until) return 0;
    return state.options.simultaneous ? vehicle.movement : movement::currentSpeed(rules, state, vehicle);
}

void orderExplorers(AiContext& context) {
    if (!context.ministerOn(MinisterArea::Exploration) || context.neutral) return;
    // The situation's list: what is given out here is gone for the planners
    // after this one too.
    std::vector<std::uint32_t>& targets = context.situation.unvisitedWarpPoints;
    if (!chooseTargets(targets, context.situation.unexploredWarpPoints, attackShipsOf(context))) return;
    GameState const& state = context.state;
    std::vector<VehicleId> scouts;
    for (VehicleId const id : state.vehiclesBySlot()) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle != nullptr && vehicle->owner == context.empire && isScout(context, *vehicle)) scouts.push_back(id);
    }
    // Orders are all that changes while the routes are planned.
    std::optional<movement::RoutePlanCache> routes;
    std::vector<Location> goals;
    std::vector<std::size_t> listed;  // the target of each goal
    for (VehicleId const id : scouts) {
        if (targets.empty()) return;
        goals.clear();
        listed.clear();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (Object const* const point = state.findObject(ObjectId{static_cast<std::int32_t>(targets[i])})) {
                goals.push_back(point->location());
                listed.push_back(i);
            }
        }
        if (goals.empty()) return;
        Vehicle const* const scout = state.findVehicle(id);
        if (scout == nullptr) continue;
        if (!routes) routes.emplace(state, context.empire);
        std::optional<movement::Route> const route =
            movement::planRoute(*routes, scout->location, goals, movement::kRouteWarpPoints);
        if (!route || route->length <= 0 || route->goalIndex < 0 ||
            static_cast<std::size_t>(route->goalIndex) >= goals.size())
            continue;
        auto const reached = static_cast<std::size_t>(route->goalIndex);
        ObjectId const point{static_cast<std::int32_t>(targets[listed[reached]])};
        OrderList orders{seekOrder(goals[reached])};
        if (movementThisTurn(*context.rules, state, *scout) >= route->length)
            orders.push_back(warpThroughOrder(state, point));
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(listed[reached]));
        context.appendVehicleOrders(id, std::move(orders));
    }
}

}  // namespace vastrel::game::ai
