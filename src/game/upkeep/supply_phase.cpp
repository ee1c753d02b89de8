// The supply phase: units and cloaks use their supply, cloaks that can no
// longer be kept up drop, vehicles take on supply where they can and share it
// within their fleets, and drones that ran dry are lost.

#include "game/model/slot_order.h"
#include "game/numbers/saturating.h"
#include "game/queries/rule_subjects.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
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
std::vector<VehicleId> livingVehiclesById(GameState const& state, EmpireId empire) {
    std::vector<VehicleId> ids;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire && vehicle.isAlive()) ids.push_back(vehicle.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The empire's vehicles in slot order. Nothing in this phase hands a
// vehicle to another empire, so the others can be left out before sorting.
std::vector<VehicleId> ownVehiclesBySlot(GameState const& state, EmpireId empire) {
    std::vector<Vehicle const*> own;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire) own.push_back(&vehicle);
    }
    std::sort(own.begin(), own.end(), [](Vehicle const* a, Vehicle const* b) { return lowerSlotThenId(*a, *b); });
    std::vector<VehicleId> ids;
    ids.reserve(own.size());
    for (Vehicle const* vehicle : own) ids.push_back(vehicle->id);
    return ids;
}

// The record each id names, or null. Before the last step, nothing in the
// phase adds, removes or reorders vehicles or changes their owners, slots or
// counts, so the lists made once name the same records, in the same order,
// as lists made again at each step would.
std::vector<Vehicle*> recordsOf(GameState& state, std::vector<VehicleId> const& ids) {
    std::vector<Vehicle*> records;
    records.reserve(ids.size());
    for (VehicleId const id : ids) records.push_back(state.findVehicle(id));
    return records;
}

}  // namespace

void TurnContext::supplyPhase(EmpireId empireId) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    UnitUse const use{rules->settings.integer("Fighter Supply Usage Per Turn", 5),
                      rules->settings.integer("Drone Supply Usage Per Turn", 200)};
    std::vector<Vehicle*> const bySlot = recordsOf(*state, ownVehiclesBySlot(*state, empireId));
    for (Vehicle* const vehicle : bySlot) {
        if (vehicle == nullptr || vehicle->owner != empireId || !vehicle->isAlive() ||
            !rules->usesSupply(*state, *vehicle)) {
            continue;
        }
        rules->useSupply(*state, *vehicle, supplyUse(*rules, *state, *vehicle, use));
        rules->clampMovement(*state, *vehicle);
        if (isCloaked(*vehicle) &&
            ((vehicle->supply <= 0 && !rules->unlimitedSupply(*state, *vehicle)) || !rules->canCloak(*state, *vehicle))) {
            dropCloak(*vehicle);
        }
    }

    // Vehicles that use no supply may still have lost what cloaked them.
    std::vector<VehicleId> const living = livingVehiclesById(*state, empireId);
    for (Vehicle* const vehicle : recordsOf(*state, living)) {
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
            rules->shareFleetSupply(*state, members);
        }
    }

    // A lost vehicle's hook may change the vehicle list: each is looked up
    // as it comes.
    for (VehicleId const id : living) {
        Vehicle* const vehicle = state->findVehicle(id);
        if (vehicle == nullptr || !vehicle->isAlive()) continue;
        if (rules->usesSupply(*state, *vehicle)) rules->capSupply(*state, *vehicle);
        if (vehicle->supply <= 0 && rules->vehicleType(*state, *vehicle) == VehicleType::Drone) {
            loseVehicle(id, "Ran out of supplies.");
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
