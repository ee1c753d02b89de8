/*
 * Applies a chosen action to the state: it moves resources, raises design counters, logs the event
 * and changes or ends the vehicle. One dispatcher picks the helper for each action. Helpers that
 * end a vehicle read all they need from it first, because ending it wipes its count and stacks.
 * The dead vehicle stays in the state for the caller to remove.
 */
#include "game/actions/vehicle_losses.h"

#include "core/format.h"
#include "game/actions/action_costs.h"
#include "game/actions/action_queries.h"
#include "game/actions/detail/resource_math.h"
#include "game/actions/seams.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/names/subject_keys.h"

#include <algorithm>
#include <string>

namespace vastrel::game {
namespace {

// Values above 60,000 mean "never runs out" to every supply rule.
constexpr std::int64_t kUnlimitedSupply = 60000;

// The index is checked through the read-only lookup before it is cast and used on the editable
// list, so a design of -1 gives null instead of a huge index.
Design* designOf(GameState& state, std::int32_t design) noexcept {
    return detail::designAt(state, design) == nullptr ? nullptr : &state.designs.edit()[static_cast<std::size_t>(design)];
}

bool isGroupPortrait(VehicleType type) noexcept {
    return type == VehicleType::Fighter || type == VehicleType::Satellite || type == VehicleType::Mine;
}

// A ship or base counts once against its design; a unit group counts each
// of its units against the design of its stack.
template <typename Counter>
void countAgainstDesigns(GameState& state, Vehicle const& vehicle, bool unit, Counter counter) {
    // The counter is a pointer to a Design member, so one routine serves both the scrapped and the
    // lost totals. A group with stacks of 5 and 3 adds 5 to the first stack's design and 3 to the
    // second's; a ship adds 1. A design that can't be found is skipped.
    if (!unit) {
        if (Design* const design = designOf(state, vehicle.design)) {
            std::int32_t& value = design->*counter;
            value = detail::held::add32(value, 1);
        }
        return;
    }
    for (UnitStack const& stack : unitStacks(vehicle)) {
        if (Design* const design = designOf(state, stack.design)) {
            std::int32_t& value = design->*counter;
            value = detail::held::add32(value, stack.count);
        }
    }
}

// Zero units and no stacks mark the vehicle as dead. Name, owner, design and location remain, but
// the refund and the per-stack counting must be done before this.
void endVehicle(Vehicle& vehicle) {
    vehicle.count = 0;
    vehicle.stacks.clear();
}

void report(GameState& state, Vehicle const& vehicle, std::string title, std::string text, std::string subject) {
    state.addLogMessage(vehicle.owner, LogCategory::Construction, std::move(title), std::move(text), vehicle.location,
                        std::move(subject));
}

void scrap(Rules const& rules, GameState& state, Vehicle& vehicle, VehicleType type) {
    // The refund is worked out while the group still has its units. If the owner can't be found,
    // the payment is skipped but the scrapping goes ahead.
    if (Empire* const owner = state.findEmpire(vehicle.owner)) {
        detail::held::addTo(owner->stored, scrapRefund(rules, state, vehicle));
    }
    bool const unit = isUnit(type);
    countAgainstDesigns(state, vehicle, unit, &Design::scrapped);
    report(state, vehicle, unit ? "Group Scrapped" : "Vehicle Scrapped",
           core::format("The Scrap Minister reports that {} was scrapped in {}.", vehicle.name,
                        seams::locationText(state.galaxy, vehicle.location)),
           groupLogSubject(type, vehicle.owner, vehicle.design));
    endVehicle(vehicle);
}

void analyze(Rules const& rules, GameState& state, Vehicle& vehicle) {
    // The gains are fixed before the vehicle ends and before any level rises, so learning the
    // first gain can't shorten the list.
    std::vector<TechRequirement> const gains = analysisGains(rules, state, vehicle.owner, vehicle);
    if (Design* const design = designOf(state, vehicle.design)) {
        design->scrapped = detail::held::add32(design->scrapped, 1);
    }
    endVehicle(vehicle);
    EmpireId const owner = vehicle.owner;
    // One level per gain: two components needing levels 3 and 4 of an area
    // raise it twice.
    for (TechRequirement const& gain : gains) {
        seams::learnByAnalysis(rules, state, owner, gain.area);
    }
}

void mothball(Vehicle& vehicle) {
    vehicle.status = kVehicleMothballed;
    // Orders, repeat state and queue go too, so the vehicle has nothing left to carry out when it
    // is reactivated.
    vehicle.orders.clear();
    vehicle.repeat_orders = 0;
    vehicle.repeat_position = 0;
    vehicle.queue.clear();
    vehicle.supply = 0;
    vehicle.movement = 0;
}

void unmothball(Rules const& rules, GameState& state, Vehicle& vehicle) {
    // The subtraction saturates and doesn't test whether the owner can pay, so affordability has
    // to be settled by the caller's check.
    if (Empire* const owner = state.findEmpire(vehicle.owner)) {
        detail::held::takeFrom(owner->stored, unmothballCost(rules, state, vehicle));
    }
    vehicle.status = kVehicleNormal;
    // Unlimited supply is tested first, so such a vehicle gets its supply anywhere. Others fill up
    // to their storage at a resupply point and start empty elsewhere, since mothballing took their
    // supply.
    if (rules.unlimitedSupply(state, vehicle)) {
        vehicle.supply = kUnlimitedSupply;
    } else if (seams::resupplyAt(rules, state, vehicle.owner, vehicle.location)) {
        vehicle.supply = rules.supplyStorage(state, vehicle);
    } else {
        vehicle.supply = 0;
    }
}

void selfDestruct(GameState& state, Vehicle& vehicle, VehicleType type) {
    // Drones are left out of the design's scrapped counter, and below they get no log subject
    // either.
    if (type != VehicleType::Drone) {
        countAgainstDesigns(state, vehicle, isUnit(type), &Design::scrapped);
    }
    report(state, vehicle, isGroupPortrait(type) ? "Group Self-Destructed" : "Vehicle Self-Destructed",
           core::format("The Demolition Minister reports that {} in {} has destroyed itself.", vehicle.name,
                        seams::locationText(state.galaxy, vehicle.location)),
           type == VehicleType::Drone ? std::string{} : groupLogSubject(type, vehicle.owner, vehicle.design));
    endVehicle(vehicle);
}

void fireOn(GameState& state, Vehicle& vehicle, VehicleType type) {
    if (type != VehicleType::Drone) {
        // Being destroyed by the owner's own ships counts as lost, not scrapped; drones again
        // leave the counter alone.
        countAgainstDesigns(state, vehicle, isUnit(type), &Design::lost);
    }
    report(state, vehicle, isGroupPortrait(type) ? "Group Destroyed" : "Vehicle Destroyed",
           core::format("The Demolition Minister reports that our own ships fired on {} in {} and destroyed it.",
                        vehicle.name, seams::locationText(state.galaxy, vehicle.location)),
           groupLogSubject(type, vehicle.owner, vehicle.design));
    endVehicle(vehicle);
}

}  // namespace

void reportVehicleLoss(Rules const& rules, GameState& state, Vehicle& vehicle, VehicleAction action,
                       std::int32_t design) {
    // The type is read before the action runs, so the helpers that end the vehicle can still use
    // it for counting and for the wording of the report.
    VehicleType const type = rules.vehicleType(state, vehicle);
    switch (action) {
    case VehicleAction::Scrap: scrap(rules, state, vehicle, type); return;
    case VehicleAction::Analyze: analyze(rules, state, vehicle); return;
    case VehicleAction::Mothball: mothball(vehicle); return;
    case VehicleAction::Unmothball: unmothball(rules, state, vehicle); return;
    case VehicleAction::Retrofit: retrofitVehicle(rules, state, vehicle, design); return;
    case VehicleAction::SelfDestruct: selfDestruct(state, vehicle, type); return;
    case VehicleAction::FireOn: fireOn(state, vehicle, type); return;
    }
}

// Both designs must exist, or nothing is paid or changed. The new damage list is built from the
// old one before design and damage are replaced, and speed and supply are worked out only
// afterwards.
void retrofitVehicle(Rules const& rules, GameState& state, Vehicle& vehicle, std::int32_t design) {
    Design const* const oldDesign = detail::designAt(state, vehicle.design);
    Design* const newDesign = designOf(state, design);
    if (oldDesign == nullptr || newDesign == nullptr) {
        return;
    }
    RetrofitCost const cost = retrofitCost(rules, *oldDesign, *newDesign);
    // Dropping components is free; only a refit that adds pays.
    if (cost.addsComponents) {
        if (Empire* const owner = state.findEmpire(vehicle.owner)) {
            detail::held::takeFrom(owner->stored, cost.cost);
        }
    }
    // One value per entry of the new design, starting undamaged. With an entry map of 0, -1, 2,
    // old damage of 5 and 0, and a structure of 20 for the added entry, the result is 5, 20, 0:
    // the last entry has no old value to copy and keeps its zero.
    ComponentDamage damage(newDesign->entries.size(), 0);
    for (std::size_t i = 0; i < damage.size(); ++i) {
        std::int32_t const old = cost.entryMap[i];
        if (old < 0) {
            // Damage equal to the full mounted structure is what makes an added component start
            // out destroyed.
            damage[i] = rules.mountedComponent(newDesign->entries[i]).structure;
        } else if (static_cast<std::size_t>(old) < vehicle.component_damage.size()) {
            damage[i] = vehicle.component_damage[static_cast<std::size_t>(old)];
        }
    }
    newDesign->retrofitted = 1;
    newDesign->ever_built = 1;
    // Design and damage must be in place before the speed and supply questions below, which are
    // given only the state and the vehicle.
    vehicle.design = design;
    vehicle.component_damage = std::move(damage);
    // Remaining movement can be cut to the new speed but is never raised, so a refit gives no
    // extra moves this turn.
    vehicle.movement = std::min(vehicle.movement, rules.vehicleSpeed(state, vehicle));
    if (rules.unlimitedSupply(state, vehicle)) {
        vehicle.supply = kUnlimitedSupply;
    } else {
        // Supply is kept within zero and the new storage, without filling up: 500 becomes 300 when
        // the storage is 300, while 100 stays 100.
        vehicle.supply = std::min(std::max<std::int64_t>(vehicle.supply, 0), rules.supplyStorage(state, vehicle));
    }
    // The type is asked for after the design has changed, so the log subject belongs to the
    // refitted vehicle.
    VehicleType const type = rules.vehicleType(state, vehicle);
    report(state, vehicle, "Vehicle Retrofit",
           core::format("The Retrofit Minister reports that {} in {} has been retrofitted to the {} design.",
                        vehicle.name, seams::locationText(state.galaxy, vehicle.location), newDesign->name),
           groupLogSubject(type, vehicle.owner, design));
}

}  // namespace vastrel::game
