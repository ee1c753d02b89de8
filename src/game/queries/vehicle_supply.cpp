/*
 * Answers how much supply and cargo a vehicle can hold, whether its supply runs low, and how much
 * room a cargo takes. The vehicle's type decides first: types that carry no supply, and units
 * asked for cargo room, get zero or false before any ability is totalled. The capacity and
 * low-supply questions both go through the unlimited test, so the two agree on which vehicles have
 * no real limit. Nothing here changes the game state.
 */
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

namespace vastrel::game {
namespace {

// Reported as the capacity in place of the storage total: a ship that stores 500 but has a quantum
// reactor shows 60,000.
constexpr std::int64_t kUnlimitedSupply = 60'000;

bool carriesSupply(VehicleType type) noexcept {
    return type == VehicleType::Ship || type == VehicleType::Base || type == VehicleType::Fighter ||
           type == VehicleType::Drone;
}

}  // namespace

bool Rules::unlimitedSupply(GameState const& state, Vehicle const& vehicle) const {
    // Mothballing comes before the type, so a mothballed base falls back to its storage total in
    // supplyCapacity.
    if (vehicle.status == kVehicleMothballed) return false;
    return vehicleType(state, vehicle) == VehicleType::Base || hasQuantumReactor(state, vehicle);
}

bool Rules::usesSupply(GameState const& state, Vehicle const& vehicle) const noexcept {
    return carriesSupply(vehicleType(state, vehicle));
}

std::int64_t Rules::supplyStorage(GameState const& state, Vehicle const& vehicle) const {
    if (!carriesSupply(vehicleType(state, vehicle))) return 0;
    return vehicleAbilityTotal(state, vehicle, AbilityType::SupplyStorage, 0);
}

bool Rules::lowOnSupply(GameState const& state, Vehicle const& vehicle) const {
    if (!vehicle.isAlive()) return false;
    VehicleType const type = vehicleType(state, vehicle);
    if (!carriesSupply(type) || unlimitedSupply(state, vehicle)) return false;
    std::int64_t const warning = settings.integer("Supply Amount for Low Supply Warning", 1000);
    // Groups warn at a tenth of the setting, rounded down. At 1000 a fighter group is low with 99
    // and not with 100, while a ship is low with 999.
    std::int64_t const mark = type == VehicleType::Fighter || type == VehicleType::Drone ? warning / 10 : warning;
    return vehicle.supply < mark;
}

std::int64_t Rules::supplyCapacity(GameState const& state, Vehicle const& vehicle) const {
    return unlimitedSupply(state, vehicle) ? kUnlimitedSupply : supplyStorage(state, vehicle);
}

std::int32_t Rules::cargoCapacity(GameState const& state, Vehicle const& vehicle) const {
    if (isUnit(vehicleType(state, vehicle))) return 0;
    return clampTo32(vehicleAbilityTotal(state, vehicle, AbilityType::CargoStorage, 0));
}

std::int64_t Rules::cargoUsed(GameState const& state, Cargo const& cargo) const {
    std::int64_t people = 0;
    for (PopulationGroup const& group : cargo.population) people = saturatingAdd(people, group.amount);
    // Without people the mass per person does not matter (and reading the
    // setting is a lookup by name).
    std::int64_t used = people == 0 ? 0 : saturatingMultiply(settings.integer("Population Mass", 5), people);
    for (UnitStack const& stack : cargo.units) {
        Design const* const design = detail::designAt(state, stack.design);
        Hull const* const hull = design == nullptr ? nullptr : vehicleSize(static_cast<std::uint32_t>(design->hull));
        // A stack whose design or hull cannot be found takes no room. With a mass of 5, ten people
        // and three units of 20 tons use 50 + 60 = 110.
        if (hull != nullptr) used = saturatingAdd(used, saturatingMultiply(stack.count, hull->tonnage));
    }
    return used;
}

}  // namespace vastrel::game
