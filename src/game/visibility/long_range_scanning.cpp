// Long range scanning: whether an empire's scanners reach a foreign vehicle
// it sees, and the designs that vehicle's full report teaches.

#include "game/abilities/ability_totals.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdlib>

namespace vastrel::game {
namespace {

// Counts a diagonal step as one, so the larger axis difference decides: (2,3) to (5,4) is 3. The
// casts to int let a difference go negative before abs.
std::int64_t sectorDistance(Sector a, Sector b) noexcept {
    return std::max(std::abs(static_cast<int>(a.x) - static_cast<int>(b.x)),
                    std::abs(static_cast<int>(a.y) - static_cast<int>(b.y)));
}

// A source with these abilities at `from` reaches the target sector.
bool sourceReaches(AbilityList abilities, Sector from, Sector target, bool targetIsUnit) noexcept {
    // The system-wide ability ignores distance but never counts against unit groups; those need a
    // ranged scanner close enough.
    if (!targetIsUnit && hasAbility(abilities, AbilityType::LongRangeScannerSystem)) return true;
    std::int64_t const range = maxAbility(abilities, AbilityType::LongRangeScanner);
    // Without the lower bound, a source with range 0 would reach a target in its own sector, where
    // the distance is 0.
    return range >= 1 && range >= sectorDistance(from, target);
}

bool isUnitGroup(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    // Depends on the enumerator order of VehicleType: Fighter and everything after it counts as a
    // unit group.
    return rules.vehicleType(state, vehicle) >= VehicleType::Fighter;
}

}  // namespace

bool Rules::hasScannerJammer(GameState const& state, Vehicle const& vehicle) const {
    return hasAbility(vehicleAbilities(state, vehicle), AbilityType::ScannerJammer);
}

// Answers only for a living foreign vehicle already in the empire's view. Jammers are ignored
// here, which lets canScanVehicle and scanJammed split the same result between them.
bool Rules::scannerReaches(GameState const& state, EmpireId empireId, Vehicle const& vehicle) const {
    Empire const* const empire = state.findEmpire(empireId);
    if (empire == nullptr || !vehicle.isAlive() || vehicle.owner == empireId) return false;
    // Searched whole: a list read from a file need not be sorted.
    if (!empire->knowledge.hasVehicleInView(vehicle.id)) return false;
    System const* const system = state.findSystem(vehicle.location.system);
    if (system == nullptr) return false;
    bool const unit = isUnitGroup(*this, state, vehicle);
    Sector const target = vehicle.location.sector;
    for (Vehicle const& source : state.vehicles) {
        // Sector distance means something only within one system, so sources elsewhere are skipped
        // before any range is compared.
        if (source.owner != empireId || !source.isAlive() || source.location.system != vehicle.location.system) {
            continue;
        }
        if (sourceReaches(vehicleAbilities(state, source), source.location.sector, target, unit)) return true;
    }
    for (ObjectId const id : system->objects) {
        Colony const* const colony = state.findColony(id);
        Object const* const object = state.findObject(id);
        // An object counts as a source only when it has a colony of this empire.
        if (colony == nullptr || object == nullptr || colony->owner != empireId) continue;
        if (sourceReaches(planetAbilities(state, *colony), object->sector, target, unit)) return true;
    }
    return false;
}

bool Rules::canScanVehicle(GameState const& state, EmpireId empire, Vehicle const& vehicle) const {
    return !hasScannerJammer(state, vehicle) && scannerReaches(state, empire, vehicle);
}

// Never true together with canScanVehicle for the same state; both are false when no scanner
// reaches.
bool Rules::scanJammed(GameState const& state, EmpireId empire, Vehicle const& vehicle) const {
    return hasScannerJammer(state, vehicle) && scannerReaches(state, empire, vehicle);
}

std::vector<std::int32_t> Rules::reportDesigns(GameState const& state, Vehicle const& vehicle) const {
    std::vector<std::int32_t> designs;
    // Guards the index, because learnDesignsFromReport subscripts state.designs with these results
    // unchecked.
    auto const known = [&](std::int32_t design) {
        return design >= 0 && static_cast<std::size_t>(design) < state.designs.size();
    };
    if (!isUnitGroup(*this, state, vehicle)) {
        if (known(vehicle.design)) designs.push_back(vehicle.design);
        return designs;
    }
    for (UnitStack const& stack : unitStacks(vehicle))
        if (known(stack.design)) designs.push_back(stack.design);
    // std::unique drops only adjacent repeats, so the sort must come first: stacks of designs 7,
    // 3, 7 yield 3, 7.
    std::sort(designs.begin(), designs.end());
    designs.erase(std::unique(designs.begin(), designs.end()), designs.end());
    return designs;
}

bool Rules::learnDesignsFromReport(GameState& state, EmpireId empireId, VehicleId vehicleId) const {
    Vehicle const* const vehicle = state.findVehicle(vehicleId);
    Empire const* const empire = state.findEmpire(empireId);
    if (vehicle == nullptr || empire == nullptr || !empire->isHuman()) return false;
    if (!canScanVehicle(state, empireId, *vehicle)) return false;
    // In simultaneous games a unit group teaches nothing, even when it can be scanned.
    if (state.options.simultaneous && isUnitGroup(*this, state, *vehicle)) return false;
    std::vector<std::int32_t> const designs = reportDesigns(state, *vehicle);
    EmpireKnowledge& knowledge = state.findEmpire(empireId)->knowledge;
    bool learned = false;
    for (std::int32_t const design : designs) {
        if (state.designs[static_cast<std::size_t>(design)].owner == empireId) continue;
        std::optional<std::int32_t> const seen = knowledge.designSeenTurn(design);
        // Read before the mark below overwrites it. A design last seen on turn 11 counts as
        // learned on turn 12, but a second report that same turn returns false unless it holds
        // another design not yet marked.
        if (!seen || *seen != state.turn) learned = true;
        knowledge.markDesignSeen(design, state.turn);
    }
    return learned;
}

}  // namespace vastrel::game
