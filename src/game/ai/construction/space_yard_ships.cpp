// Space yard ships go to damaged, slow ships of their empire that have no
// yard at hand.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// Cast once so that it compares directly with the role number designInfo returns.
constexpr auto kSpaceYardShipRole = static_cast<std::int32_t>(DesignRole::SpaceYardShip);
// Inclusive: a damaged ship of speed 2 is served, one of speed 3 is not.
constexpr std::int32_t kSlowestServed = 2;

bool contains(std::vector<Location> const& list, Location const& place) {
    return std::find(list.begin(), list.end(), place) != list.end();
}

// Where the empire can already repair: a colony that can build, or a ship
// with a working yard in plain sight.
std::vector<Location> yardPlaces(AiContext const& context) {
    // The list may hold a location twice, which does no harm because it is only searched for
    // membership.
    GameState const& state = context.state;
    Rules const& rules = *context.rules;
    std::vector<Location> places;
    for (Colony const& colony : context.ourColonies()) {
        if (!rules.colonyCanBuild(colony)) continue;
        // A colony whose planet object is not found has no location to offer and is left out.
        if (Object const* const planet = state.findObject(colony.planet)) places.push_back(planet->location());
    }
    for (Vehicle const& vehicle : context.ourVehicles()) {
        // A cloaked yard does not count, so damaged ships beside it can still become targets.
        if (vehicle.count <= 0 || vehicle.status == kVehicleCloaked) continue;
        if (rules.hasSpaceYard(state, vehicle)) places.push_back(vehicle.location);
    }
    return places;
}

// Works from cheap tests to the component scan, which needs a valid design index. Units never
// qualify, whatever their state.
bool needsYard(AiContext const& context, Vehicle const& vehicle) {
    GameState const& state = context.state;
    Rules const& rules = *context.rules;
    if (vehicle.owner != context.empire || vehicle.count <= 0 || isUnit(rules.vehicleType(state, vehicle))) return false;
    // Guards the indexing below; a vehicle whose design number is outside the list counts as
    // needing no yard.
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return false;
    std::size_t const entries = state.designs[static_cast<std::size_t>(vehicle.design)].entries.size();
    bool damaged = false;
    // Stops at the first component that does not work. A design with no entries leaves the flag
    // false, so such a ship is never a target.
    for (std::size_t entry = 0; entry < entries && !damaged; ++entry) damaged = !rules.componentWorks(state, vehicle, entry);
    return damaged && rules.vehicleSpeed(state, vehicle) <= kSlowestServed;
}

}  // namespace

void AiContext::planSpaceYardShips() {
    if (!ministerOn(MinisterArea::SpaceYardShips)) return;
    Withdrawal withdrawal(*this);
    std::optional<std::vector<Location>> yards;
    for (VehicleId const id : ministerVehicles(MinisterArea::SpaceYardShips)) {
        Vehicle const* const ship = state.findVehicle(id);
        if (ship == nullptr || orderedVehicles.contains(id)) continue;
        // Only an idle ship that can still move is taken, so standing orders are not overwritten.
        if (ship->status != kVehicleNormal || ship->movement <= 0 || !ship->orders.empty() ||
            designInfo(ship->design).role != kSpaceYardShipRole)
            continue;
        Location const from = ship->location;
        // A yard ship whose own yard does not work has no repair to offer, so it withdraws before
        // any target is looked for.
        if (!rules->hasSpaceYard(state, *ship)) {
            orderVehicle(id, withdrawal.ordersFrom(from), false);
            continue;
        }
        // Worked out when the first ship with a working yard comes up, then reused for the rest of
        // the loop.
        if (!yards) yards = yardPlaces(*this);
        std::vector<Location> targets;
        // Targets are gathered afresh for each yard ship and none is struck off once chosen, so
        // two yard ships may head for the same damaged ship.
        for (Vehicle const& other : ourVehicles()) {
            if (other.id == id || !needsYard(*this, other) || contains(*yards, other.location)) continue;
            targets.push_back(other.location);
        }
        OrderList orders;
        if (std::optional<Location> const goal = withdrawal.nearest(from, targets)) {
            if (*goal != from) orders.push_back(seekOrder(*goal));
        } else {
            // With no goal to seek, the ship withdraws just as one without a working yard does.
            orders = withdrawal.ordersFrom(from);
        }
        orderVehicle(id, std::move(orders), false);
    }
}

}  // namespace vastrel::game::ai
