// The defaults of the seams. Each body is replaced by its subsystem's real
// rule when that subsystem arrives.

#include "game/actions/seams.h"

#include "game/turn/report_helpers.h"
#include "game/turn/turn_context.h"

#include "core/format.h"
#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game::seams {

OrderPlanner plannerForVehicle(Vehicle const& vehicle) {
    OrderPlanner planner;
    planner.owner = vehicle.owner;
    planner.location = vehicle.location;
    planner.movement = vehicle.movement;
    planner.supply = vehicle.supply;
    planner.vehicle = vehicle.id;
    return planner;
}

OrderPlanner plannerForFleet(GameState const& state, Fleet const& fleet, VehicleId named) {
    OrderPlanner planner;
    planner.owner = fleet.owner;
    planner.location = fleet.location;
    planner.fleet = fleet.id;
    planner.vehicle = named;
    bool first = true;
    for (VehicleId const member : state.fleetMembers(fleet)) {
        Vehicle const* const vehicle = state.findVehicle(member);
        planner.movement = first ? vehicle->movement : std::min(planner.movement, vehicle->movement);
        planner.supply = first ? vehicle->supply : std::min(planner.supply, vehicle->supply);
        first = false;
    }
    return planner;
}

OrderList expandOrders(Rules const&, GameState const&, OrderPlanner const&, OrderList const&,
                       OrderList const& wanted) {
    return wanted;
}

void learnByAnalysis(Rules const& rules, GameState& state, EmpireId empire, std::uint32_t area) {
    // The Analyze command runs outside a turn: no rules hooks.
    TurnContext context(rules, state);
    context.analyseTech(empire, area);
}

bool canConvertResources(Rules const& rules, GameState const& state, Colony const& colony) {
    return rules.canConvertResources(state, colony);
}

bool canSelfDestruct(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return rules.canSelfDestruct(state, vehicle);
}

bool resupplyAt(Rules const& rules, GameState const& state, EmpireId empire, Location const& location) {
    return rules.resupplyAt(state, empire, location);
}

std::string locationText(Galaxy const& galaxy, Location const& location) {
    return game::locationText(galaxy.systems, location);
}

}  // namespace vastrel::game::seams
