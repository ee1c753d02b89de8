#include "game/movement/cargo_loading.h"

#include "game/commands/handlers/move_cargo.h"
#include "game/movement/cargo_choice.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vastrel::game::movement {
namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

std::int64_t populationOf(std::vector<PopulationGroup> const& groups) {
    std::int64_t total = 0;
    for (PopulationGroup const& group : groups) total += std::max<std::int64_t>(group.amount, 0);
    return total;
}

std::int64_t roomOf(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return std::max<std::int64_t>(0, rules.cargoCapacity(state, vehicle) - rules.cargoUsed(state, vehicle.cargo));
}

struct Loader {
    Rules const& rules;
    GameState& state;
    Vehicle& vehicle;
    UnitChoice const& choice;
    std::int64_t remaining;
    std::int64_t loaded = 0;
    bool found = false;

    [[nodiscard]] bool forUnits() const noexcept { return choice.design != -1 || choice.byType; }

    void take(std::int64_t moved) {
        loaded += moved;
        remaining -= moved;
    }

    // A colony keeps one million and gives people only when it has more; a
    // base gives whatever it holds.
    void from(CargoHold hold, Cargo const& units, bool colony) {
        if (remaining <= 0) return;
        if (forUnits()) {
            std::vector<std::int32_t> const designs = matchingDesigns(rules, state, units, choice);
            if (!designs.empty()) found = true;
            for (std::int32_t const design : designs) {
                if (remaining <= 0) break;
                take(moveCargo(rules, state, hold, holdOf(vehicle.cargo), roomOf(rules, state, vehicle),
                               static_cast<std::uint32_t>(design), EmpireId::none(), remaining, false));
            }
            return;
        }
        std::int64_t const total = populationOf(hold.population);
        if (colony ? total > 1 : total > 0) found = true;
        // A mass below 2 weighs a million as 1 kT here.
        std::int64_t const mass = std::max<std::int64_t>(1, rules.settings.integer("Population Mass", 5));
        std::vector<EmpireId> races;
        for (PopulationGroup const& group : hold.population)
            if (group.amount > 0) races.push_back(group.race);
        for (EmpireId const race : races) {
            std::int64_t const most = std::min(roomOf(rules, state, vehicle) / mass, remaining);
            if (most <= 0) break;
            take(moveCargo(rules, state, hold, holdOf(vehicle.cargo), kNoLimit, kMovePopulation, race, most, colony));
        }
    }
};

}  // namespace

std::int64_t loadCargo(Rules const& rules, GameState& state, VehicleId vehicleId, UnitChoice const& choice,
                       std::int64_t most, bool* out) {
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    if (vehicle == nullptr || !vehicle->isAlive()) return 0;
    Loader loader{rules, state, *vehicle, choice, most};
    for (ObjectId const planet : state.planetsAt(vehicle->location)) {
        Colony* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner != vehicle->owner) continue;
        loader.from(peopleOf(*colony), colony->cargo, true);
    }
    for (VehicleId const id : state.vehiclesBySlot()) {
        Vehicle* const base = state.findVehicle(id);
        if (base == nullptr || base == vehicle || !base->isAlive() || base->owner != vehicle->owner ||
            base->location != vehicle->location || base->status == kVehicleCloaked ||
            rules.vehicleType(state, *base) != VehicleType::Base)
            continue;
        loader.from(holdOf(base->cargo), base->cargo, false);
    }
    if (out != nullptr) *out = loader.loaded == 0 && loader.found;
    return loader.loaded;
}

}  // namespace vastrel::game::movement
