// The defaults of the seams of the immediate commands. Each body is replaced
// by its subsystem's rule when that subsystem arrives.

#include "game/commands/seams/immediate_seams.h"

#include "game/abilities/ability_totals.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstdlib>

namespace vastrel::game::seams {
namespace {

bool isUnitGroup(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    return rules.vehicleType(state, vehicle) >= VehicleType::Fighter;
}

std::int64_t sectorDistance(Sector a, Sector b) noexcept {
    return std::max(std::abs(static_cast<int>(a.x) - static_cast<int>(b.x)),
                    std::abs(static_cast<int>(a.y) - static_cast<int>(b.y)));
}

// A scanning source at `from` with these abilities reaches the target.
bool scannerReaches(AbilityList abilities, Sector from, Sector target, bool targetIsUnit) noexcept {
    if (!targetIsUnit && hasAbility(abilities, AbilityType::LongRangeScannerSystem)) return true;
    std::int64_t const range = maxAbility(abilities, AbilityType::LongRangeScanner);
    return range >= 1 && range >= sectorDistance(from, target);
}

bool seesNow(Empire const& empire, VehicleId vehicle) { return empire.knowledge.hasVehicleInView(vehicle); }

// The designs a report shows, each once; ids the state lacks are left out.
std::vector<std::int32_t> reportDesigns(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    std::vector<std::int32_t> designs;
    auto const known = [&](std::int32_t design) {
        return design >= 0 && static_cast<std::size_t>(design) < state.designs.size();
    };
    if (!isUnitGroup(rules, state, vehicle)) {
        if (known(vehicle.design)) designs.push_back(vehicle.design);
        return designs;
    }
    for (UnitStack const& stack : unitStacks(vehicle))
        if (known(stack.design)) designs.push_back(stack.design);
    std::sort(designs.begin(), designs.end());
    designs.erase(std::unique(designs.begin(), designs.end()), designs.end());
    return designs;
}

}  // namespace

bool canScanVehicle(Rules const& rules, GameState const& state, EmpireId empireId, Vehicle const& vehicle) {
    Empire const* const empire = state.findEmpire(empireId);
    if (empire == nullptr || !vehicle.isAlive() || vehicle.owner == empireId || !seesNow(*empire, vehicle.id)) {
        return false;
    }
    if (hasAbility(rules.vehicleAbilities(state, vehicle), AbilityType::ScannerJammer)) return false;
    System const* const system = state.findSystem(vehicle.location.system);
    if (system == nullptr) return false;
    bool const unit = isUnitGroup(rules, state, vehicle);
    Sector const target = vehicle.location.sector;
    for (Vehicle const& source : state.vehicles) {
        if (source.owner != empireId || !source.isAlive() || source.location.system != vehicle.location.system) {
            continue;
        }
        if (scannerReaches(rules.vehicleAbilities(state, source), source.location.sector, target, unit)) return true;
    }
    for (ObjectId const id : system->objects) {
        Colony const* const colony = state.findColony(id);
        Object const* const object = state.findObject(id);
        if (colony == nullptr || object == nullptr || colony->owner != empireId) continue;
        if (scannerReaches(rules.planetAbilities(state, *colony), object->sector, target, unit)) return true;
    }
    return false;
}

void learnReportDesigns(Rules const& rules, GameState& state, EmpireId empireId, Vehicle const& vehicle) {
    Empire* const empire = state.findEmpire(empireId);
    if (empire == nullptr) return;
    if (state.options.simultaneous && isUnitGroup(rules, state, vehicle)) return;
    for (std::int32_t const design : reportDesigns(rules, state, vehicle)) {
        if (state.designs[static_cast<std::size_t>(design)].owner == empireId) continue;
        empire->knowledge.markDesignSeen(design, state.turn);
    }
}

bool canCloak(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return rules.canCloak(state, vehicle);
}

void clampMovement(Rules const& rules, GameState const& state, Vehicle& vehicle) {
    rules.clampMovement(state, vehicle);
}

TransferOutcome launchUnitsAtOnce(TurnContext&, VehicleId, ObjectId, std::uint32_t, std::int32_t) {
    return TransferOutcome{0, {"Launching units at once is not available yet"}};
}

TransferOutcome recoverUnitsAtOnce(TurnContext&, VehicleId, ObjectId, VehicleId, std::uint32_t, std::int32_t) {
    return TransferOutcome{0, {"Recovering units at once is not available yet"}};
}

}  // namespace vastrel::game::seams
