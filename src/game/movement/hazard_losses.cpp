// What becomes of a vehicle at the place it reached: medical bays and
// refills, and the loss of a vehicle to a hazard with its report.

#include "game/abilities/ability_totals.h"
#include "game/diplomacy/effect_operations.h"
#include "game/movement/resupply_planets.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kLossMessageKind = 6;

}  // namespace

void TurnContext::resupplyVehicle(Vehicle& vehicle) {
    if (!vehicle.isAlive()) return;
    // Both the cure and the refill come from planets of the vehicle's sector,
    // and most steps end where there is none. Every vehicle's step end asks,
    // so the list's room is kept for the thread; nothing below asks again.
    thread_local std::vector<ObjectId> planets;
    state->planetsAtInto(vehicle.location, planets);
    if (planets.empty()) return;
    VehicleType const type = rules->vehicleType(*state, vehicle);
    if (vehicle.status != kVehicleMothballed && (type == VehicleType::Ship || type == VehicleType::Base)) {
        // Every step ends here for every mover: the medical bays, which take
        // a look at the whole design, are summed only where a plague is.
        std::optional<std::int64_t> bay;
        for (ObjectId const planet : planets) {
            Colony* const colony = state->findColony(planet);
            if (colony == nullptr || colony->plague_level <= 0) continue;
            if (!bay) bay = maxAbility(rules->vehicleAbilities(*state, vehicle), AbilityType::MedicalBay);
            if (*bay <= 0 || colony->plague_level > *bay) continue;
            if (colony->owner != vehicle.owner && !state->allied(vehicle.owner, colony->owner)) continue;
            curePlague(*colony, vehicle.owner);
        }
    }
    if (resuppliesFrom(*rules, *state, vehicle.owner, planets)) rules->refillSupply(*state, vehicle);
}

void TurnContext::loseVehicle(VehicleId id, std::string const& reason) {
    Vehicle const* const found = state->findVehicle(id);
    if (found == nullptr || found->count <= 0) return;
    vehicleDestroyedHook(*found, "hazard");
    // The hook may have changed the vehicle list: look again.
    Vehicle* const vehicle = state->findVehicle(id);
    if (vehicle == nullptr || vehicle->count <= 0) return;
    Vehicle const before = *vehicle;
    countVehicleLost(*state, *vehicle, false);
    reportVehicleLost(before, reason);
}

void TurnContext::reportVehicleLost(Vehicle const& vehicle, std::string const& reason) {
    postMessage(vehicle.owner, kLossMessageKind, fmt::format("{} destroyed", vehicle.name), reason, vehicle.location,
                "ShipDamaged");
    VehicleType const type = rules->vehicleType(*state, vehicle);
    if (type != VehicleType::Ship && type != VehicleType::Base) return;
    happinessEvents.push_back(HappinessEvent{vehicle.owner, "Any Ship Lost", SystemId::none(), ObjectId::none(), 1});
    happinessEvents.push_back(
        HappinessEvent{vehicle.owner, "Ship Lost in System", vehicle.location.system, ObjectId::none(), 1});
}

}  // namespace vastrel::game
