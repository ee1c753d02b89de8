/*
 * Steps in a circle through one empire's ships, fleets or colonies and returns the id of the next
 * choice, or nothing when no entry will do. Each search builds its list anew from the game state
 * and finds its place by comparing entries with the slot, fleet id or location kept in the
 * caller's step record, so no index has to stay valid between calls. Ships and fleets share
 * walkStart for the first index, and wrapRound brings an index back at either end in all three.
 * The remembered choice moves on only when a search succeeds.
 */
#include "client/classic/main_window/selection_searches.h"

#include "game/actions/order_kind.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// Where a walk round a list of `size` entries begins: the first entry it
// tries, which may lie one past either end and is then reached by wrapping.
// Forward it is the first entry past the last choice; backward the last one
// before it. Without a last choice it is the first or the last entry.
template <typename Beyond, typename Before>
std::ptrdiff_t walkStart(std::size_t size, int direction, bool hasLast, Beyond beyond, Before before) {
    // Entries must be in ascending order of their key, as the first match is taken. With slots 3,
    // 7, 9 and a last choice of 7, forward starts at index 2 and backward at 0. Because keys are
    // compared by order, not equality, the walk goes on properly even if slot 7 has since left the
    // list.
    auto const count = static_cast<std::ptrdiff_t>(size);
    if (!hasLast) return direction > 0 ? 0 : count - 1;
    if (direction > 0) {
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            if (beyond(static_cast<std::size_t>(i))) return i;
        }
        // The index past the end is returned as it is, not as 0, so that nextShip sees the wrap
        // and empties its stops.
        return count;
    }
    for (std::ptrdiff_t i = count - 1; i >= 0; --i) {
        if (before(static_cast<std::size_t>(i))) return i;
    }
    return -1;
}

// Brings an index that stepped off an end back round; true when it did.
bool wrapRound(std::ptrdiff_t& index, std::size_t size) noexcept {
    // Moves to the opposite end instead of taking a remainder, which suits steps of one. The list
    // must not be empty; the searches return before this if it is.
    auto const count = static_cast<std::ptrdiff_t>(size);
    if (index >= count) {
        index = 0;
        return true;
    }
    if (index < 0) {
        index = count - 1;
        return true;
    }
    return false;
}

bool mayTakeOrders(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                   game::Vehicle const& vehicle, ShipFilter const& filter, std::vector<game::Location> const& stops) {
    if (vehicle.owner != viewer || !vehicle.isAlive()) return false;
    if (vehicle.status == game::kVehicleMothballed) return false;
    if (game::isUnit(rules.vehicleType(state, vehicle)) || rules.vehicleSpeed(state, vehicle) <= 0) return false;
    // In a turn-based game only the first order counts, and only if it is Sentry; a ship with
    // other orders and movement left still qualifies. Otherwise a single order of whatever kind
    // rules the ship out.
    if (filter.turnBased) {
        if (vehicle.movement <= 0) return false;
        auto const sentry = static_cast<std::uint8_t>(game::OrderKind::Sentry);
        if (!vehicle.orders.empty() && vehicle.orders.front().kind == sentry) return false;
    } else if (!vehicle.orders.empty()) {
        return false;
    }
    if (filter.skipDamaged && game::totalDamage(vehicle) != 0) return false;
    if (filter.skipInFleets && vehicle.fleet.isSome()) return false;
    return !filter.stopOncePerLocation || std::find(stops.begin(), stops.end(), vehicle.location) == stops.end();
}

}  // namespace

std::optional<game::VehicleId> nextShip(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId viewer, int direction, ShipFilter const& filter,
                                        ShipStep& step) {
    if (step.viewer != viewer) step = ShipStep{viewer, step.direction, std::nullopt, {}};
    // Turning round keeps lastSlot, so the walk goes back from the same ship, but places visited
    // in the old direction may be stopped at again.
    if (step.direction != direction) {
        step.direction = direction;
        step.stops.clear();
    }
    std::vector<game::VehicleId> const order = state.vehiclesBySlot();
    if (order.empty()) return std::nullopt;
    auto const slotAt = [&](std::size_t i) {
        game::Vehicle const* const vehicle = state.findVehicle(order[i]);
        return vehicle != nullptr ? game::slotOf(*vehicle) : 0;
    };
    // The 0 is never compared: without a last slot walkStart returns before it calls either test.
    std::int32_t const last = step.lastSlot.value_or(0);
    std::ptrdiff_t index = walkStart(
        order.size(), direction, step.lastSlot.has_value(), [&](std::size_t i) { return slotAt(i) > last; },
        [&](std::size_t i) { return slotAt(i) < last; });
    bool wrapped = false;
    // A full circle ends on the last choice itself, so a lone ship that still qualifies is
    // returned again.
    for (std::size_t tried = 0; tried < order.size(); ++tried, index += direction) {
        if (wrapRound(index, order.size()) && !wrapped) {
            wrapped = true;
            // With stopOncePerLocation, slots 1 and 2 at one place and 3 at another, forward steps
            // give 1, 3 and then 1 again; without this clearing the third step would find nothing.
            step.stops.clear();
        }
        game::Vehicle const* const vehicle = state.findVehicle(order[static_cast<std::size_t>(index)]);
        if (vehicle == nullptr || !mayTakeOrders(rules, state, viewer, *vehicle, filter, step.stops)) continue;
        // Once the record is full, further places are not noted, and another ship at one of them
        // can be chosen in the same pass.
        if (filter.stopOncePerLocation && step.stops.size() < kMaxShipStops) step.stops.push_back(vehicle->location);
        step.lastSlot = game::slotOf(*vehicle);
        return vehicle->id;
    }
    return std::nullopt;
}

std::optional<game::VehicleId> nextFleet(game::GameState const& state, game::EmpireId viewer, int direction,
                                         FleetStep& step) {
    if (step.viewer != viewer) step = FleetStep{viewer, std::nullopt};
    std::vector<game::Fleet const*> fleets;
    for (game::Fleet const& fleet : state.fleets) {
        if (fleet.owner == viewer) fleets.push_back(&fleet);
    }
    if (fleets.empty()) return std::nullopt;
    game::FleetId const last = step.lastFleet.value_or(game::FleetId::none());
    std::ptrdiff_t index = walkStart(
        fleets.size(), direction, step.lastFleet.has_value(), [&](std::size_t i) { return fleets[i]->id > last; },
        [&](std::size_t i) { return fleets[i]->id < last; });
    for (std::size_t tried = 0; tried < fleets.size(); ++tried, index += direction) {
        wrapRound(index, fleets.size());
        game::Fleet const& fleet = *fleets[static_cast<std::size_t>(index)];
        game::Vehicle const* chosen = nullptr;
        for (game::VehicleId const id : fleet.members) {
            game::Vehicle const* const member = state.findVehicle(id);
            // The fleet's list and the vehicle's own fleet field must agree before a member
            // counts.
            if (member == nullptr || member->owner != viewer || member->fleet != fleet.id) continue;
            if (!member->isAlive() || member->movement <= 0) continue;
            // Members may be listed in any order: slots 8, 3 and 5 give 3.
            if (chosen == nullptr || game::slotOf(*member) < game::slotOf(*chosen)) chosen = member;
        }
        if (chosen == nullptr) continue;
        step.lastFleet = fleet.id;
        return chosen->id;
    }
    return std::nullopt;
}

std::optional<game::ObjectId> nextColony(game::GameState const& state, game::EmpireId viewer, int direction,
                                         ColonyStep& step) {
    if (step.viewer != viewer) step = ColonyStep{viewer, std::nullopt};
    struct Entry {
        std::string_view name;
        game::Object const* planet;
    };
    std::vector<Entry> colonies;
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != viewer) continue;
        if (game::Object const* const planet = state.findObject(colony->planet)) {
            colonies.push_back({planet->name, planet});
        }
    }
    if (colonies.empty()) return std::nullopt;
    // A stable sort keeps planets of the same name in the order of state.colonies, so equal names
    // do not change places from call to call. Names compare by character code, which puts Zeta
    // before alpha.
    std::stable_sort(colonies.begin(), colonies.end(), [](Entry const& a, Entry const& b) { return a.name < b.name; });

    auto const count = static_cast<std::ptrdiff_t>(colonies.size());
    // Without a last place the step lands on the first or the last entry.
    std::ptrdiff_t start = direction > 0 ? -1 : count;
    if (step.lastPlace) {
        auto const there = [&](Entry const& entry) { return entry.planet->location() == *step.lastPlace; };
        if (direction > 0) {
            // Searching from the back gives a reverse iterator, and the distance to rend less one
            // is its forward index: in three entries a match at index 1 has distance 2. If no
            // colony is at the last place, start keeps its value from above, as on a first step.
            auto const found = std::find_if(colonies.rbegin(), colonies.rend(), there);
            if (found != colonies.rend()) start = std::distance(found, colonies.rend()) - 1;
        } else {
            auto const found = std::find_if(colonies.begin(), colonies.end(), there);
            if (found != colonies.end()) start = std::distance(colonies.begin(), found);
        }
    }
    std::ptrdiff_t index = start + direction;
    wrapRound(index, colonies.size());
    game::Object const& chosen = *colonies[static_cast<std::size_t>(index)].planet;
    step.lastPlace = chosen.location();
    return chosen.id;
}

}  // namespace vastrel::client::classic
