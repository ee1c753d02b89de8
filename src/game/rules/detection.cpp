// Whether an empire detects a planet. Sight is worked out per system (a
// sensor anywhere in a system sees the whole system); only obscuration
// depends on the sector. Empires in Partnership pool their sensors.

#include "game/rules/detail/vehicle_records.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

using Levels = SightLevels;

// Holds a value at the ends of the 32-bit range, so that 3,000,000,000 becomes 2,147,483,647 and
// does not wrap to a negative level.
std::int32_t level32(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Takes the higher level type by type; sources never add up. Levels 2, 0 and 1, 3 combine to 2, 3.
void combine(Levels& into, Levels const& other) noexcept {
    for (std::size_t k = 0; k < into.size(); ++k) into[k] = std::max(into[k], other[k]);
}

bool carriesSensors(VehicleType type) noexcept {
    return type == VehicleType::Ship || type == VehicleType::Base || type == VehicleType::Fighter ||
           type == VehicleType::Satellite || type == VehicleType::Drone;
}

// Rests on the order of the enumerators: Fighter and whatever follows it are units, so the place
// of a new type in the enum decides whether it can obscure a sector.
bool isUnitType(VehicleType type) noexcept { return type >= VehicleType::Fighter; }

// The vehicle needs no sensor ability to count, only a living state and a fitting type. One whose
// design or hull cannot be found is no source.
bool isSensorSource(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    if (!vehicle.isAlive()) return false;
    std::optional<VehicleType> const type = detail::typeOfVehicle(rules, state, vehicle);
    return type && carriesSensors(*type);
}

// Entries of `kind` whose value-1 text names a sensor type raise that type
// to their value 2.
void raiseBy(Levels& levels, AbilityList list, AbilityType kind) noexcept {
    for (ParsedAbility const& entry : list) {
        if (entry.type != kind) continue;
        // The sensor type's numeric value is the index into the levels, so the enum and the array
        // must stay in step. Text that names no sensor type skips the entry.
        if (std::optional<SensorType> const sensor = parseSensorType(entry.value1Text))
            levels[static_cast<std::size_t>(*sensor)] = std::max(levels[static_cast<std::size_t>(*sensor)], level32(entry.value2));
    }
}

// The hull's and every component's abilities of a design, damage not looked at.
template <typename Visit>
void forWholeDesign(Rules const& rules, Design const& design, Visit&& visit) {
    visit(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)));
    for (DesignEntry const& entry : design.entries)
        visit(rules.abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)));
}

// The abilities of `kind` a vehicle has: the designs of a group's further
// stacks whole, then its own hull and the working entries that have the kind.
template <typename Visit>
void forVehicleAbilitiesOf(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType kind,
                           Visit&& visit) {
    // Stack 0 is left out because the vehicle's own design is handled below, where broken
    // components are dropped.
    for (std::size_t i = 1; i < vehicle.stacks.size(); ++i)
        if (Design const* const design = detail::designAt(state, vehicle.stacks[i].design))
            forWholeDesign(rules, *design, visit);
    Design const* const own = detail::designAt(state, vehicle.design);
    if (own == nullptr) return;
    visit(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(own->hull)));
    for (std::size_t i = 0; i < own->entries.size(); ++i) {
        AbilityList const abilities = rules.abilitiesOfComponent(static_cast<std::uint32_t>(own->entries[i].component));
        // Entries without the kind are ruled out before componentWorks is asked. The visitor gets
        // the whole list, and hulls and further stacks come unfiltered, so it must still look for
        // the kind itself.
        if (hasAbility(abilities, kind) && rules.componentWorks(state, vehicle, i)) visit(abilities);
    }
}

void raiseLevelsByAbility(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType kind,
                          Levels& levels) {
    // Mothballing leaves the levels as they were passed in, so in groupSensorLevels such a vehicle
    // still counts with its starting level of 1.
    if (vehicle.status == kVehicleMothballed) return;
    forVehicleAbilitiesOf(rules, state, vehicle, kind, [&](AbilityList list) { raiseBy(levels, list, kind); });
}

// The level passed in is a floor and the result is never below it, which lets sectorObscuration
// chain the calls from object to object.
std::int32_t sightObscurationOf(std::vector<Ability> const& abilities, std::int32_t at) {
    for (Ability const& ability : abilities)
        if (abilityTypeFromName(ability.name) == AbilityType::SectorSightObscuration)
            at = std::max(at, level32(ability.value1Number()));
    return at;
}

// At least 1: the system's own obscuration, then that of the planets,
// asteroid fields and storms in the sector.
std::int32_t sectorObscuration(GameState const& state, Location const& location) {
    System const* const system = state.findSystem(location.system);
    if (system == nullptr) return 1;
    std::int32_t obscuration = sightObscurationOf(system->abilities, 1);
    for (ObjectId const id : system->objects) {
        Object const* const object = state.findObject(id);
        if (object == nullptr || object->sector != location.sector) continue;
        if (object->kind == kObjectPlanet || object->kind == kObjectAsteroidField || object->kind == kObjectStorm)
            obscuration = sightObscurationOf(object->abilities, obscuration);
    }
    return obscuration;
}

// What a ship or base casts over its sector; units and mothballed vehicles
// cast nothing.
std::int32_t vehicleSightObscuration(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    if (!vehicle.isAlive() || vehicle.status == kVehicleMothballed) return 0;
    std::optional<VehicleType> const type = detail::typeOfVehicle(rules, state, vehicle);
    if (!type || isUnitType(*type)) return 0;
    constexpr AbilityType kind = AbilityType::SectorSightObscuration;
    // Lists are not added together: the largest single value wins, so components of 2 and 3 give
    // 3. Starting from no value rather than 0 keeps a lone negative value as it is.
    std::optional<std::int64_t> largest;
    forVehicleAbilitiesOf(rules, state, vehicle, kind, [&](AbilityList list) {
        if (!hasAbility(list, kind)) return;
        std::int64_t const value = maxAbility(list, kind);
        largest = largest ? std::max(*largest, value) : value;
    });
    return level32(largest.value_or(0));
}

// The obscuration a sensor must reach, for each sensor type. It starts at 1, a cloaked colony puts
// its own levels in place, and the sector then raises whatever lies below it: cloak levels 3, 1,
// 1, 1, 1 in a sector of 2 give 3, 2, 2, 2, 2. Kinds other than the three tested stay at 1
// throughout.
Levels planetObscuration(Rules const& rules, GameState const& state, Object const& object) {
    Levels obscuration{1, 1, 1, 1, 1};
    if (object.kind != kObjectPlanet && object.kind != kObjectAsteroidField && object.kind != kObjectComet)
        return obscuration;
    if (Colony const* const colony = state.findColony(object.id); colony != nullptr && colony->cloaked != 0)
        obscuration = colony->cloak_levels;
    if (state.findSystem(object.system) == nullptr) return obscuration;
    Location const place = object.location();
    std::int32_t sector = sectorObscuration(state, place);
    // Owners are not compared, so an empire's own obscuring ship also hides the planet from that
    // empire.
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.location == place) sector = std::max(sector, vehicleSightObscuration(rules, state, vehicle));
    for (std::int32_t& level : obscuration) level = std::max(level, sector);
    return obscuration;
}

// Reads only the relation that `from` holds. `from` must be a valid index, while a missing entry
// for `toward` counts as no Partnership.
bool holdsPartnership(GameState const& state, std::size_t from, std::size_t toward) noexcept {
    std::vector<Relation> const& relations = state.empires[from].relations;
    return toward < relations.size() && relations[toward].treaty == static_cast<std::uint8_t>(Treaty::Partnership);
}

// The empires whose sensors `empire` may use: itself, and by five passes of
// Partnership (read one way only) those its partners may use.
std::vector<bool> sensorGroup(GameState const& state, EmpireId empire) {
    std::size_t const count = state.empires.size();
    auto const self = static_cast<std::size_t>(empire.value);
    std::vector<bool> alone(count, false);
    // The empire's number is used as an index unchecked, so it must exist; detectsPlanet looks it
    // up before calling.
    alone[self] = true;
    bool anyPartnership = false;
    // One Partnership anywhere is enough to need the passes; with none, the nested loops below are
    // spared.
    for (std::size_t j = 0; j < count && !anyPartnership; ++j)
        for (std::size_t k = 0; k < count && !anyPartnership; ++k)
            anyPartnership = j != k && holdsPartnership(state, j, k);
    if (!anyPartnership) return alone;

    std::vector<std::vector<bool>> rows(count, std::vector<bool>(count, false));
    for (std::size_t j = 0; j < count; ++j) rows[j][j] = true;
    // Row j holds the empires whose sensors j may use, and each pass merges in the rows of its
    // direct partners. With 0 partnered to 1 and 1 to 2, the first pass gives row 0 only empire 1,
    // since row 1 gains 2 afterwards; the second brings 2 into row 0. Rows change in place, so
    // loop order and pass count both affect how far a long chain reaches.
    for (int pass = 0; pass < 5; ++pass)
        for (std::size_t j = 0; j < count; ++j)
            for (std::size_t k = 0; k < count; ++k)
                if (j != k && holdsPartnership(state, j, k))
                    for (std::size_t m = 0; m < count; ++m)
                        if (rows[k][m]) rows[j][m] = true;
    return rows[self];
}

// An owner number outside the list of empires belongs to no group.
bool inGroup(std::vector<bool> const& group, EmpireId empire) noexcept {
    auto const position = static_cast<std::size_t>(empire.value);
    return position < group.size() && group[position];
}

Levels groupSensorLevels(Rules const& rules, GameState const& state, std::vector<bool> const& group,
                         SystemId systemId, System const& system) {
    Levels levels{0, 0, 0, 0, 0};
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location.system != systemId || !inGroup(group, vehicle.owner) ||
            !isSensorSource(rules, state, vehicle))
            continue;
        // Any source has level 1 in the first sensor type, enough for a planet at the base
        // obscuration of 1. A sensor ability of level 3 in the second type makes this 1, 3, 0, 0,
        // 0.
        Levels own{1, 0, 0, 0, 0};
        raiseLevelsByAbility(rules, state, vehicle, AbilityType::SensorLevel, own);
        combine(levels, own);
    }
    for (ObjectId const id : system.objects)
        if (Colony const* const colony = state.findColony(id); colony != nullptr && inGroup(group, colony->owner))
            combine(levels, colony->sensor_levels);
    // Gives at least level 1 even where the group has no source, so a planet with obscuration 2 in
    // the first type is not revealed by this alone.
    if (state.options.omnipresent) levels[0] = std::max(levels[0], 1);
    return levels;
}

// The empire may look into the system at all: it has explored it, or has a
// sensor source or a colony of its own there.
bool systemInSight(Rules const& rules, GameState const& state, EmpireId empireId, Empire const& empire,
                   SystemId systemId, System const& system) {
    if (state.options.omnipresent) return true;
    auto const position = static_cast<std::size_t>(systemId.value);
    std::vector<std::uint8_t> const& explored = empire.knowledge.systems_explored;
    if (position < explored.size() && explored[position] != 0) return true;
    // Only the empire's own vehicles and colonies open a system. Partners' sensors add to the
    // levels but do not give this access.
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.owner == empireId && vehicle.location.system == systemId && isSensorSource(rules, state, vehicle))
            return true;
    return std::any_of(system.objects.begin(), system.objects.end(), [&](ObjectId id) {
        Colony const* const colony = state.findColony(id);
        return colony != nullptr && colony->owner == empireId;
    });
}

// One sensor type that reaches its own obscuration is enough: 1, 3, 0, 0, 0 beats 2, 3, 2, 2, 2
// through the second. The test for at least 1 keeps an absent sensor from matching an obscuration
// of 0.
bool detects(Levels const& sensors, Levels const& obscuration) noexcept {
    for (std::size_t k = 0; k < sensors.size(); ++k)
        if (sensors[k] >= 1 && sensors[k] >= obscuration[k]) return true;
    return false;
}

}  // namespace

bool Rules::detectsPlanet(GameState const& state, EmpireId empireId, ObjectId objectId) const {
    Empire const* const empire = state.findEmpire(empireId);
    Object const* const object = state.findObject(objectId);
    if (empire == nullptr || object == nullptr) return false;
    System const* const system = state.findSystem(object->system);
    // The system must list the object in turn. This comes before the ownership test, so an
    // unlisted planet is not detected even by its owner.
    if (system == nullptr || std::find(system->objects.begin(), system->objects.end(), objectId) == system->objects.end())
        return false;
    // Owners see their colony whatever its cloak or the sector's obscuration, so this must precede
    // the sensor comparison.
    if (Colony const* const colony = state.findColony(objectId); colony != nullptr && colony->owner == empireId)
        return true;
    if (!systemInSight(*this, state, empireId, *empire, object->system, *system)) return false;
    return detects(groupSensorLevels(*this, state, sensorGroup(state, empireId), object->system, *system),
                   planetObscuration(*this, state, *object));
}

}  // namespace vastrel::game
