/*
 * Picks the damaged ships worth repairing, takes them out of their fleets and sends each to the
 * nearest yard by route. The places that can repair are gathered once, before any ship is ordered,
 * and serve all ships of the call. Whether a ship goes depends on its design type, its share of
 * broken parts and whether it can still be controlled. A ship may also be told to stay put, either
 * because it cannot travel or because a faster yard ship can come to it.
 */
#include "game/ai/fleets/repair_orders.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/plan_constants.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/abilities/ability_totals.h"
#include "game/movement/route_planning.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vastrel::game::ai {
namespace {

// Beyond this many steps a yard is as good as out of reach.
constexpr std::int64_t kFarthestYard = 9998;
// A fleet ship no faster than this holds a faster fleet back.
constexpr std::int32_t kSlowSpeed = 5;
// Ships of these types go at the first broken part, with no allowance.
constexpr std::array<std::string_view, 6> kAlwaysRepaired{
    "Mine Layer", "Mine Sweeper", "Boarding Ship", "Space Yard Ship", "Cargo Transport", "Population Transport",
};

struct RepairPlace {
    Location location;
    VehicleId vehicle;  // none for a colony
    std::int32_t slot = 0;
};

// Our colonies that can build, then our visible vehicles with a working
// yard, by system and slot.
std::vector<RepairPlace> repairPlaces(AiContext const& context, VehicleKinds& kinds) {
    GameState const& state = context.state;
    Rules const& rules = *context.rules;
    std::vector<RepairPlace> places;
    for (Colony const& colony : context.ourColonies()) {
        if (!rules.colonyCanBuild(colony)) continue;
        Object const* const planet = state.findObject(colony.planet);
        if (planet != nullptr) places.push_back({planet->location(), VehicleId::none(), state.objectSlot(planet->id)});
    }
    for (Vehicle const& vehicle : context.ourVehicles()) {
        // The yard test goes through `kinds`, which planRepairs shares between this function and
        // its own loop.
        if (!vehicle.isAlive() || vehicle.status == kVehicleCloaked || !kinds.hasSpaceYard(vehicle)) continue;
        places.push_back({vehicle.location, vehicle.id, slotOf(vehicle)});
    }
    // Places in the same system with the same slot keep the order in which they were added, so
    // colonies stay ahead of yard ships.
    std::stable_sort(places.begin(), places.end(), [](RepairPlace const& a, RepairPlace const& b) {
        if (a.location.system != b.location.system) return a.location.system.value < b.location.system.value;
        return a.slot < b.slot;
    });
    return places;
}

// A slow member holds back a fleet whose fastest is at least two faster.
bool holdsFleetBack(AiContext const& context, Vehicle const& vehicle) {
    Fleet const* const fleet = context.state.fleet(vehicle.fleet);
    if (fleet == nullptr) return false;
    Rules const& rules = *context.rules;
    // Dead members are left out, so a lost fast ship does not make the others look slow.
    std::int32_t fastest = 0;
    for (VehicleId const id : fleet->members) {
        Vehicle const* const member = context.state.findVehicle(id);
        if (member != nullptr && member->isAlive())
            fastest = std::max(fastest, rules.vehicleSpeed(context.state, *member));
    }
    std::int32_t const speed = rules.vehicleSpeed(context.state, vehicle);
    // With speed 5 and a fastest member of 7, 5 < 6 holds and the ship is slow; with a fastest of
    // 6 it is not. A ship of speed 6 or more does not count as slow here, however fast the rest
    // are.
    return speed <= kSlowSpeed && speed < fastest - 1;
}

// Expects at least one broken part, which planRepairs checks first; otherwise the types repaired
// without an allowance would go undamaged.
bool wantsRepair(AiContext& context, Vehicle const& vehicle, std::int64_t entries, std::int64_t broken) {
    DesignInfo const& info = context.designInfo(vehicle.design);
    std::string const& type = info.typeName;
    if (type == "Attack Ship" || type == "Defense Ship") {
        // Warships are the one group also judged by what they mean to their fleet: below the
        // damage limit they still go if they have no strength left, can't be controlled or slow
        // the others down.
        if (plannerSeams().vehicleStrength(*context.rules, context.state, vehicle) == 0 ||
            broken > repairAllowance(entries, kThreeTenths) || context.lacksControl(vehicle))
            return true;
        return holdsFleetBack(context, vehicle);
    }
    if (info.role == static_cast<std::int32_t>(DesignRole::Other)) return true;
    if (std::find(kAlwaysRepaired.begin(), kAlwaysRepaired.end(), type) != kAlwaysRepaired.end()) return true;
    // The allowance itself is still tolerated: a ship of 10 parts may have 2 broken and goes with
    // the third.
    return broken > repairAllowance(entries, kOneQuarter) || context.lacksControl(vehicle);
}

}  // namespace

// Halves go to the even neighbour: a quarter of 10 is 2.5 and gives 2, a quarter of 14 is 3.5 and
// gives 4.
std::int64_t repairAllowance(std::int64_t entries, Extended const& share) {
    return Extended::roundHalfEven(Extended::fromInteger(entries) * share);
}

// Any one of the three abilities is enough to keep control; the answer is true when all of them
// are missing.
bool AiContext::lacksControl(Vehicle const& vehicle) const {
    // Each asks the lists in place, without the vehicle's copy of them.
    return !rules->vehicleAbilitiesHold(state, vehicle, AbilityType::ShipBridge) &&
           !rules->vehicleAbilitiesHold(state, vehicle, AbilityType::ShipAuxiliaryControl) &&
           !rules->vehicleAbilitiesHold(state, vehicle, AbilityType::MasterComputer);
}

void planRepairs(AiContext& context) {
    GameState const& state = context.state;
    Rules const& rules = *context.rules;
    VehicleKinds kinds(rules, state);
    std::vector<RepairPlace> const places = repairPlaces(context, kinds);
    std::optional<PlannedRoutes> routes;  // when no scope shares them
    for (VehicleId const id : context.ministerVehicles(MinisterArea::Repair)) {
        Vehicle const* vehicle = state.findVehicle(id);
        if (vehicle == nullptr || isUnit(context.designInfo(vehicle->design).stats.vehicleType)) continue;
        // The design id is used as an index just below, so ids outside the list are skipped here.
        if (vehicle->design < 0 || static_cast<std::size_t>(vehicle->design) >= state.designs.size()) continue;
        std::size_t const entries = state.designs[static_cast<std::size_t>(vehicle->design)].entries.size();
        std::int64_t const broken = kinds.broken(*vehicle);
        if (broken == 0 || !wantsRepair(context, *vehicle, static_cast<std::int64_t>(entries), broken)) continue;

        // The ship leaves its fleet before it gets its own orders, and does so even if no trip
        // follows. The pointer is fetched again because submitting a command can change the state
        // it points into.
        if (!vehicle->fleet.isNone()) {
            context.submitCommand(cmd::LeaveFleet{id});
            vehicle = state.findVehicle(id);
            if (vehicle == nullptr) continue;
        }
        OrderList orders;
        // A ship that can't move, or that has a working yard of its own, gets no trip and falls
        // through to the empty order list.
        if (rules.vehicleSpeed(state, *vehicle) > 0 && !kinds.hasSpaceYard(*vehicle)) {
            // Both lists run in step, because the route's goal index is used on each of them. A
            // place that is skipped must be left out of both.
            std::vector<Location> goals;
            std::vector<std::int32_t> speeds;  // -1 for a colony
            for (RepairPlace const& place : places) {
                if (place.vehicle == id) continue;
                Vehicle const* const yard = place.vehicle.isNone() ? nullptr : state.findVehicle(place.vehicle);
                goals.push_back(place.location);
                speeds.push_back(yard != nullptr ? rules.vehicleSpeed(state, *yard) : -1);
            }
            if (!goals.empty()) {
                std::optional<movement::Route> const& route =
                    PlannedRoutes::of(context, routes).plan(vehicle->location, goals);
                if (route && route->length <= kFarthestYard && route->goalIndex >= 0 &&
                    static_cast<std::size_t>(route->goalIndex) < goals.size()) {
                    // A colony's -1 makes the trip worthwhile at any distance. For a yard ship of
                    // speed 6, a route of 7 is travelled, while at 6 or less the damaged ship
                    // waits.
                    auto const goal = static_cast<std::size_t>(route->goalIndex);
                    // A yard ship fast enough to come over is waited for.
                    bool const worthTheTrip = speeds[goal] < 0 || speeds[goal] < route->length;
                    if (goals[goal] != vehicle->location && worthTheTrip) orders.push_back(seekOrder(goals[goal]));
                }
            }
        }
        // Also with no trip: a damaged ship that cannot or need not travel
        // stays where it is.
        context.orderVehicle(id, std::move(orders), false);
    }
}

}  // namespace vastrel::game::ai
