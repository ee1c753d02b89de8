// The supply phase: units and cloaks use their supply, cloaks that can no
// longer be kept up drop, vehicles take on supply where they can and share it
// within their fleets, and drones that ran dry are lost.

#include "game/model/slot_order.h"
#include "game/movement/supply_facts.h"
#include "game/numbers/saturating.h"
#include "game/queries/rule_subjects.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kCloakMessageKind = 6;

bool isCloaked(Vehicle const& vehicle) noexcept { return vehicle.status == kVehicleCloaked; }

// A cloaked group pays for the cloaks of each of its stacks' designs.
std::int64_t groupCloakSupply(Rules const& rules, GameState const& state, Vehicle const& group) {
    std::int64_t total = 0;
    for (UnitStack const& stack : unitStacks(group)) {
        std::int64_t const each = rules.cloakSupply(state, stackVehicle(state, group, stack));
        total = saturatingAdd(total, saturatingMultiply(std::int64_t{std::max(stack.count, 0)}, each));
    }
    return total;
}

// What units of each kind use a turn, from the settings.
struct UnitUse {
    std::int64_t fighter = 0;
    std::int64_t drone = 0;
};

std::int64_t supplyUse(Rules const& rules, GameState const& state, Vehicle const& vehicle, UnitUse const& use) {
    std::int64_t const cloak = isCloaked(vehicle) ? rules.cloakSupply(state, vehicle) : 0;
    std::int64_t const units = std::max(vehicle.count, 1);
    switch (rules.vehicleType(state, vehicle)) {
    case VehicleType::Drone: return saturatingMultiply(units, saturatingAdd(cloak, use.drone));
    case VehicleType::Fighter:
        if (isCloaked(vehicle)) return groupCloakSupply(rules, state, vehicle);
        return saturatingMultiply(units, use.fighter);
    default: return cloak;
    }
}

// The empire's living vehicles by ascending id.
std::vector<Vehicle*> livingVehiclesById(GameState& state, EmpireId empire) {
    std::vector<Vehicle*> living;
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == empire && vehicle.isAlive()) living.push_back(&vehicle);
    }
    std::sort(living.begin(), living.end(), [](Vehicle const* a, Vehicle const* b) { return a->id < b->id; });
    return living;
}

// The empire's vehicles in slot order. Nothing in this phase hands a
// vehicle to another empire, so the others can be left out before sorting.
// Before the last step, nothing in the phase adds, removes or reorders
// vehicles or changes their owners, slots or counts, so the records listed
// once are those, in the same order, a list made again at each step would
// name.
std::vector<Vehicle*> ownVehiclesBySlot(GameState& state, EmpireId empire) {
    std::vector<Vehicle*> own;
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == empire) own.push_back(&vehicle);
    }
    std::sort(own.begin(), own.end(), [](Vehicle const* a, Vehicle const* b) { return lowerSlotThenId(*a, *b); });
    return own;
}

}  // namespace

void TurnContext::supplyPhase(EmpireId empireId) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    UnitUse const use{rules->settings.integer("Fighter Supply Usage Per Turn", 5),
                      rules->settings.integer("Drone Supply Usage Per Turn", 200)};
    std::vector<Vehicle*> const bySlot = ownVehiclesBySlot(*state, empireId);
    // Until the first lost vehicle's hook, nothing changes what the facts
    // stand on.
    movement::SupplyFacts facts(*rules, *state);
    for (Vehicle* const vehicle : bySlot) {
        if (vehicle == nullptr || vehicle->owner != empireId || !vehicle->isAlive() ||
            !rules->usesSupply(*state, *vehicle)) {
            continue;
        }
        movement::useSupply(*rules, *state, *vehicle, supplyUse(*rules, *state, *vehicle, use), facts);
        rules->clampMovement(*state, *vehicle);
        if (isCloaked(*vehicle) &&
            ((vehicle->supply <= 0 && !facts.unlimited(*vehicle)) || !rules->canCloak(*state, *vehicle))) {
            dropCloak(*vehicle);
        }
    }

    // Vehicles that use no supply may still have lost what cloaked them.
    std::vector<Vehicle*> const living = livingVehiclesById(*state, empireId);
    for (Vehicle* const vehicle : living) {
        if (vehicle != nullptr && vehicle->isAlive() && isCloaked(*vehicle) && !rules->canCloak(*state, *vehicle)) {
            dropCloak(*vehicle);
        }
    }

    for (Vehicle* const vehicle : bySlot) {
        if (vehicle != nullptr && vehicle->owner == empireId && vehicle->isAlive()) resupplyVehicle(*vehicle);
    }

    std::vector<FleetId> fleets;
    for (Fleet const& fleet : state->fleets) {
        if (fleet.owner == empireId) fleets.push_back(fleet.id);
    }
    std::sort(fleets.begin(), fleets.end());
    for (FleetId const id : fleets) {
        if (Fleet const* const fleet = state->fleet(id)) {
            std::vector<VehicleId> const members = state->fleetMembers(*fleet);
            movement::shareFleetSupply(*rules, *state, members, facts);
        }
    }

    // A lost vehicle's hook may change the vehicle list: from the first,
    // each is looked up as it comes, and the facts are asked again after it
    // ran. Until then the list is as it was, and each record listed above is
    // the one its id finds.
    std::vector<VehicleId> ids;
    ids.reserve(living.size());
    for (Vehicle const* const vehicle : living) ids.push_back(vehicle->id);
    bool hookRan = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        VehicleId const id = ids[i];
        Vehicle* const vehicle = hookRan ? state->findVehicle(id) : living[i];
        if (vehicle == nullptr || !vehicle->isAlive()) continue;
        if (rules->usesSupply(*state, *vehicle)) {
            if (hookRan) rules->capSupply(*state, *vehicle);
            else movement::capSupply(*vehicle, facts);
        }
        if (vehicle->supply <= 0 && rules->vehicleType(*state, *vehicle) == VehicleType::Drone) {
            loseVehicle(id, "Ran out of supplies.");
            hookRan = true;
        }
    }
}

void TurnContext::dropCloak(Vehicle& vehicle) {
    vehicle.status = kVehicleNormal;
    rules->clampMovement(*state, vehicle);
    SystemId const system = vehicle.location.system;
    postMessage(vehicle.owner, kCloakMessageKind, fmt::format("{} decloaked", vehicle.name),
                "Its cloak could no longer be kept up.", vehicle.location, vehicleSubject(*rules, *state, vehicle));
    // Now that it shows, empires in the system may meet.
    checkContacts(system, EmpireId::none());
}

}  // namespace vastrel::game
