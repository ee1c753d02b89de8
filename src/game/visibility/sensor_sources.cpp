// Sensor sources and the levels a sensor group sees with in a system: the
// vehicles' "Sensor Level" abilities and the levels stored on colonies.

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/visibility/detail/vehicle_sight.h"
#include "game/visibility/sensors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vastrel::game {

bool carriesSensors(VehicleType type) noexcept {
    return type == VehicleType::Ship || type == VehicleType::Base || type == VehicleType::Fighter ||
           type == VehicleType::Satellite || type == VehicleType::Drone;
}

namespace detail {

// Only raises levels, so several lists can be applied in turn, in whatever order, and the highest
// entry wins. Entries are not added up: values 2 and 4 for one sensor type over a stored 3 leave
// 4.
void raiseBy(SensorLevels& levels, AbilityList list, AbilityType kind) noexcept {
    // The best level of each sensor type (bestLevelOfKind, never below 0)
    // in one pass, each entry's text read once instead of once per type.
    std::array<std::int64_t, kSensorTypeCount> best{};
    bool found = false;
    for (ParsedAbility const& entry : list) {
        if (entry.type != kind) continue;
        found = true;
        // An entry whose first text names no sensor type raises nothing.
        if (std::optional<SensorType> const sensor = parseSensorType(entry.value1Text)) {
            std::int64_t& level = best[static_cast<std::size_t>(*sensor)];
            level = std::max(level, entry.value2);
        }
    }
    // Without an entry of the kind the levels stay exactly as the caller set them.
    if (!found) return;
    // The best values are kept in 64 bits and clamped only here, so a large ability value ends at
    // the 32-bit limit instead of wrapping.
    for (std::size_t k = 0; k < best.size(); ++k) levels[k] = std::max(levels[k], clampTo32(best[k]));
}

bool isSensorSource(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    return vehicle.isAlive() && carriesSensors(rules.vehicleType(state, vehicle));
}

// The first sensor type starts at 1, so a vehicle without a Sensor Level ability, or a mothballed
// one, still gives {1, 0, 0, 0, 0}. Whether the vehicle is a source at all is not asked here;
// callers test isSensorSource first.
SensorLevels vehicleSensorLevels(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    SensorLevels levels{1, 0, 0, 0, 0};
    rules.raiseLevelsByAbility(state, vehicle, AbilityType::SensorLevel, levels);
    return levels;
}

}  // namespace detail

namespace {

// An id below 0 or past the end of the flags is in no group, so the empty flags that sensorGroup
// returns for an unknown empire match nobody. The range must be tested before the index is used.
bool inGroup(EmpireFlags const& group, EmpireId empire) noexcept {
    return empire.value >= 0 && static_cast<std::size_t>(empire.value) < group.size() &&
           group[static_cast<std::size_t>(empire.value)];
}

}  // namespace

void Rules::raiseLevelsByAbility(GameState const& state, Vehicle const& vehicle, AbilityType kind,
                                 SensorLevels& levels) const {
    // A mothballed vehicle's abilities do not count: the caller's starting levels remain.
    if (vehicle.status == kVehicleMothballed) return;
    detail::forVehicleAbilitiesOf(*this, state, vehicle, kind,
                                  [&](AbilityList list) { detail::raiseBy(levels, list, kind); });
}

// Works both sets of levels out from their starting values, so a facility that is gone no longer
// counts. True means that this call ended the colony's cloak; a cloak is never switched on here.
bool Rules::updateColonyDetection(Colony& colony) const {
    SensorLevels cloak{1, 1, 1, 1, 1};
    SensorLevels sensors{1, 0, 0, 0, 0};
    for (std::int32_t const id : colony.facilities) {
        // The sign is tested before the cast, which would turn -1 into a huge unsigned id.
        if (id < 0 || facility(static_cast<std::uint32_t>(id)) == nullptr) continue;
        AbilityList const abilities = abilitiesOfFacility(static_cast<std::uint32_t>(id));
        detail::raiseBy(cloak, abilities, AbilityType::CloakLevel);
        detail::raiseBy(sensors, abilities, AbilityType::SensorLevel);
    }
    // Stored before canCloak is asked, so the question is put to a colony that already has its new
    // levels.
    colony.cloak_levels = cloak;
    colony.sensor_levels = sensors;
    if (colony.cloaked != 0 && !colony.canCloak()) {
        colony.cloaked = 0;
        return true;
    }
    return false;
}

bool Rules::updateAllColonyDetection(GameState& state) const {
    bool lost = false;
    // A loss is noted and the loop goes on, since the remaining colonies need their levels updated
    // too.
    for (std::optional<Colony>& colony : state.colonies)
        if (colony && updateColonyDetection(*colony)) lost = true;
    return lost;
}

SensorLevels Rules::groupSensorLevels(GameState const& state, EmpireFlags const& group, SystemId system) const {
    // Starts at 0 and not at the 1 of a single source: a group with nothing in the system sees
    // nothing there.
    SensorLevels levels{0, 0, 0, 0, 0};
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location.system != system || !inGroup(group, vehicle.owner) ||
            !detail::isSensorSource(*this, state, vehicle))
            continue;
        levels.combine(detail::vehicleSensorLevels(*this, state, vehicle));
    }
    if (System const* const listing = state.findSystem(system)) {
        for (ObjectId const id : listing->objects)
            if (Colony const* const colony = state.findColony(id); colony != nullptr && inGroup(group, colony->owner))
                levels.combine(colony->sensor_levels);
    }
    // Under this option the group has at least level 1 here even without a source; a higher level
    // stays.
    if (state.options.omnipresent) levels[SensorType::EmActive] = std::max(levels[SensorType::EmActive], 1);
    return levels;
}

SensorLevels Rules::sensorLevelsAt(GameState const& state, EmpireId empire, SystemId system) const {
    // Without this test an unknown empire would still get EmActive 1 under the omnipresent option,
    // which groupSensorLevels applies to whatever group it is given.
    if (state.findEmpire(empire) == nullptr) return SensorLevels{0, 0, 0, 0, 0};
    return groupSensorLevels(state, state.sensorGroup(empire), system);
}

namespace {

// A sensor source of one of the empires, or a colony of one of them on an
// object the system lists.
template <typename Member>
bool sourceIn(Rules const& rules, GameState const& state, SystemId id, System const& system, Member&& member) {
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.location.system == id && member(vehicle.owner) && detail::isSensorSource(rules, state, vehicle))
            return true;
    // A colony counts whatever its stored sensor levels are, while a vehicle has to pass
    // isSensorSource.
    return std::any_of(system.objects.begin(), system.objects.end(), [&](ObjectId object) {
        Colony const* const colony = state.findColony(object);
        return colony != nullptr && member(colony->owner);
    });
}

}  // namespace

bool Rules::systemInSight(GameState const& state, EmpireId empireId, SystemId systemId) const {
    Empire const* const empire = state.findEmpire(empireId);
    System const* const system = state.findSystem(systemId);
    // Both ids are checked before the option, so omnipresent does not bring an unknown system into
    // sight.
    if (empire == nullptr || system == nullptr) return false;
    // An explored system stays in sight without a source there.
    if (state.options.omnipresent || empire->knowledge.hasExplored(systemId)) return true;
    // Its own sources only: a partner's ship shows a system but does not open it.
    return sourceIn(*this, state, systemId, *system, [&](EmpireId owner) { return owner == empireId; });
}

bool Rules::groupHasSensorSource(GameState const& state, EmpireId empire, SystemId systemId) const {
    if (state.findEmpire(empire) == nullptr) return false;
    if (state.options.omnipresent) return true;
    System const* const system = state.findSystem(systemId);
    if (system == nullptr) return false;
    // Built once, before the search, since sensorGroup may have to work out the groups of all
    // empires. Partners' sources count here, and exploration is not asked.
    EmpireFlags const group = state.sensorGroup(empire);
    return sourceIn(*this, state, systemId, *system, [&](EmpireId owner) { return inGroup(group, owner); });
}

}  // namespace vastrel::game
