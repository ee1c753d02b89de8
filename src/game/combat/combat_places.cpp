// Combat's questions of places and parties: hostility either way, the
// abilities of a sector and of an empire in a system, and who sees whom.

#include "game/abilities/ability.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Value 1 of each entry of the kind in the texts, added.
std::int64_t textAbilitySum(std::vector<Ability> const& abilities, AbilityType kind) {
    std::int64_t sum = 0;
    for (Ability const& ability : abilities) {
        if (abilityTypeFromName(ability.name) == kind) sum = saturatingAdd(sum, ability.value1Number());
    }
    return sum;
}

std::int64_t populationOf(Colony const& colony) noexcept {
    std::int64_t total = 0;
    for (PopulationGroup const& group : colony.population) total = saturatingAdd(total, group.amount);
    return total;
}

}  // namespace

// hostile(a, b) || hostile(b, a), each empire looked up once for both
// directions: battles ask it of every pair of sides they meet. An empire
// without an entry for the other holds the treaty a fresh relation starts
// with, as hostile reads it.
bool GameState::hostileEitherWay(EmpireId a, EmpireId b) const noexcept {
    if (a == b) return false;
    // findEmpire, written out: empires are kept by id.
    auto const empireOf = [this](EmpireId id) -> Empire const* {
        if (id.value < 0 || static_cast<std::size_t>(id.value) >= empires.size()) return nullptr;
        return &empires[static_cast<std::size_t>(id.value)];
    };
    Empire const* const first = empireOf(a);
    if (first == nullptr) return false;
    Empire const* const second = empireOf(b);
    if (second == nullptr) return false;
    auto const hostileToward = [](Empire const& from, EmpireId to) {
        auto const other = static_cast<std::size_t>(to.value);
        auto const treaty = other < from.relations.size() ? from.relations[other].treaty : Relation{}.treaty;
        return static_cast<Treaty>(treaty) < Treaty::NonAggression;
    };
    return hostileToward(*first, b) || hostileToward(*second, a);
}

std::int32_t GameState::sectorAbility(Location const& location, AbilityType kind) const {
    System const* const system = findSystem(location.system);
    if (system == nullptr) return 0;
    std::int64_t sum = textAbilitySum(system->abilities, kind);
    for (ObjectId const id : system->objects) {
        Object const* const object = findObject(id);
        if (object != nullptr && object->sector == location.sector)
            sum = saturatingAdd(sum, textAbilitySum(object->abilities, kind));
    }
    return clampTo32(sum);
}

std::int32_t GameState::sectorSensorInterference(Location const& location) const {
    return sectorAbility(location, AbilityType::SectorSensorInterference);
}

std::int32_t GameState::sectorShieldDisruption(Location const& location) const {
    return sectorAbility(location, AbilityType::SectorShieldDisruption);
}

bool Rules::empireSeesVehicle(GameState const& state, EmpireId empire, Vehicle const& vehicle) const {
    return vehicle.owner == empire || detectsVehicle(state, empire, vehicle.id);
}

bool Rules::detectsColony(GameState const& state, EmpireId empire, ObjectId id) const {
    Colony const* const colony = state.findColony(id);
    if (colony == nullptr) return false;
    if (colony->owner == empire) return true;
    if (!seesPlanet(state, empire, id)) return false;
    Object const* const object = state.findObject(id);
    return object != nullptr && sensorLevelsAt(state, empire, object->system).detects(colony->cloak_levels);
}

std::int64_t Rules::systemAbilityForEmpire(GameState const& state, EmpireId empire, SystemId id,
                                           AbilityType kind) const {
    System const* const system = state.findSystem(id);
    if (empire.isNone() || system == nullptr) return 0;
    std::int64_t total = textAbilitySum(system->abilities, kind);
    for (ObjectId const object : system->objects) {
        Colony const* const colony = state.findColony(object);
        if (colony == nullptr || colony->owner != empire || populationOf(*colony) <= 0) continue;
        std::int64_t best = 0;
        bool found = false;
        for (std::int32_t const facility : colony->facilities) {
            for (ParsedAbility const& ability : abilitiesOfFacility(static_cast<std::uint32_t>(facility))) {
                if (ability.type != kind) continue;
                if (!found || ability.value1 > best) best = ability.value1;
                found = true;
            }
        }
        total = saturatingAdd(total, best);
    }
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire && vehicle.location.system == id && vehicle.count > 0)
            total = saturatingAdd(total, vehicleAbilityMax(state, vehicle, kind));
    }
    return total;
}

}  // namespace vastrel::game
