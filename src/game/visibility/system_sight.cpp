// The detection tests of detection.cpp for the things of one system, with
// the sight of each empire there (systemInSight and sensorLevelsAt) and the
// obscuration of its vehicles and planets (obscuration.cpp) taken from the
// system's own vehicles and colonies instead of the whole state. Dead
// vehicles cast nothing and see nothing, so the living ones are enough.

#include "game/visibility/system_sight.h"

#include "game/rules/rules.h"
#include "game/visibility/detail/vehicle_sight.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// The range is tested before the index is used, so an owner id below 0 or past the flags belongs
// to no group.
bool inGroup(EmpireFlags const& group, EmpireId empire) noexcept {
    return empire.value >= 0 && static_cast<std::size_t>(empire.value) < group.size() &&
           group[static_cast<std::size_t>(empire.value)];
}

}  // namespace

// Finds the vehicles and makes an empty slot per empire; everything else waits for a question. The
// list points into the state's own vehicles, so adding or removing vehicles there can leave it
// dangling.
SystemSight::SystemSight(Rules const& rules, GameState const& state, System const& system)
    : rules_(&rules), state_(&state), system_(&system), sights_(state.empires.size()) {
    // The position in this list is also the index into sourceLevels_, casts_ and obscurations_, so
    // the list must keep its order and length from here on.
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.location.system == system.id && vehicle.isAlive()) vehicles_.push_back(&vehicle);
}

// The returned pointer leads into sights_, which keeps its size after construction, so it stays
// valid while other empires are asked about.
SystemSight::Sight const* SystemSight::sightOf(EmpireId empire) {
    if (state_->findEmpire(empire) == nullptr) return nullptr;
    std::optional<Sight>& sight = sights_[static_cast<std::size_t>(empire.value)];
    if (!sight) sight = makeSight(empire);
    return &*sight;
}

// As Rules::systemInSight and Rules::groupSensorLevels: only living vehicles
// are sensor sources, so the system's list holds every one of them.
SystemSight::Sight SystemSight::makeSight(EmpireId empire) {
    // Shared by all empires: which vehicles are sources, and with what levels, does not depend on
    // who asks. An empty entry keeps a vehicle that is no source apart from a source with low
    // levels.
    if (!sourcesKnown_) {
        sourceLevels_.reserve(vehicles_.size());
        for (Vehicle const* const vehicle : vehicles_)
            sourceLevels_.push_back(detail::isSensorSource(*rules_, *state_, *vehicle)
                                        ? std::optional{detail::vehicleSensorLevels(*rules_, *state_, *vehicle)}
                                        : std::nullopt);
        sourcesKnown_ = true;
    }
    auto const colonyOwners = [&](auto&& member) {
        return std::any_of(system_->objects.begin(), system_->objects.end(), [&](ObjectId id) {
            Colony const* const colony = state_->findColony(id);
            return colony != nullptr && member(colony->owner);
        });
    };
    Sight sight;
    bool const omnipresent = state_->options.omnipresent;
    // The index is valid because sightOf has already found the empire.
    sight.inSight = omnipresent || state_->empires[static_cast<std::size_t>(empire.value)].knowledge.hasExplored(system_->id);
    // Stops at the first own source, and does not run at all when the option or exploration has
    // settled the matter.
    for (std::size_t i = 0; i < vehicles_.size() && !sight.inSight; ++i)
        sight.inSight = sourceLevels_[i].has_value() && vehicles_[i]->owner == empire;
    if (!sight.inSight) sight.inSight = colonyOwners([&](EmpireId owner) { return owner == empire; });
    // The levels are left at their default here, so callers must test inSight before they use
    // them. Returning now also spares working out the sensor groups.
    if (!sight.inSight) return sight;

    // One call gives the groups of all empires, so it is made for the first empire that has the
    // system in sight and reused for the others.
    if (!groups_) groups_ = state_->sensorGroups();
    EmpireFlags const& group = (*groups_)[static_cast<std::size_t>(empire.value)];
    sight.levels = SensorLevels{0, 0, 0, 0, 0};
    // Partners' sources add to the levels here, although they did not count for inSight above.
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (sourceLevels_[i] && inGroup(group, vehicles_[i]->owner)) sight.levels.combine(*sourceLevels_[i]);
    for (ObjectId const id : system_->objects)
        if (Colony const* const colony = state_->findColony(id); colony != nullptr && inGroup(group, colony->owner))
            sight.levels.combine(colony->sensor_levels);
    if (omnipresent) sight.levels[SensorType::EmActive] = std::max(sight.levels[SensorType::EmActive], 1);
    return sight;
}

// Gives the highest of the floor and the casts in the sector: a floor of 2 with casts of 1 and 3
// gives 3, and a sector without vehicles gives 2.
std::int32_t SystemSight::castOver(Sector sector, std::int32_t floor) {
    if (casts_.empty()) {
        casts_.reserve(vehicles_.size());
        for (Vehicle const* const vehicle : vehicles_) casts_.push_back(rules_->vehicleSightObscuration(*state_, *vehicle));
    }
    for (std::size_t i = 0; i < vehicles_.size(); ++i)
        if (vehicles_[i]->location.sector == sector) floor = std::max(floor, casts_[i]);
    return floor;
}

// As Rules::vehicleObscuration.
SensorLevels const& SystemSight::obscurationOf(std::size_t index) {
    // Sized once, so the references handed out stay valid. The index must be a position in
    // vehicles_, which detectsVehicleAt checks.
    if (obscurations_.empty()) obscurations_.resize(vehicles_.size());
    std::optional<SensorLevels>& cached = obscurations_[index];
    if (!cached) {
        Vehicle const& vehicle = *vehicles_[index];
        SensorLevels obscuration{1, 1, 1, 1, 1};
        // Cloak abilities count only while the vehicle is cloaked or when it is a unit group;
        // otherwise the levels start from 1.
        if (vehicle.status == kVehicleCloaked || detail::isUnitGroup(*rules_, *state_, vehicle))
            rules_->raiseLevelsByAbility(*state_, vehicle, AbilityType::CloakLevel, obscuration);
        // The sector's cover lifts every sensor type alike, and the vehicle's own cast is part of
        // it. The result does not depend on the empire asking, so one cached value serves them
        // all.
        obscuration.raiseAllTo(castOver(vehicle.location.sector, state_->sectorObscuration(vehicle.location)));
        cached = obscuration;
    }
    return *cached;
}

// As Rules::planetObscuration, for an object of the system.
SensorLevels SystemSight::planetObscuration(Object const& object) {
    SensorLevels obscuration{1, 1, 1, 1, 1};
    // Other kinds of object keep level 1 throughout, without the cover of their sector.
    if (object.kind != kObjectPlanet && object.kind != kObjectAsteroidField && object.kind != kObjectComet)
        return obscuration;
    // A colony's stored cloak levels apply only while it is cloaked.
    if (Colony const* const colony = state_->findColony(object.id); colony != nullptr && colony->cloaked != 0)
        obscuration = colony->cloak_levels;
    obscuration.raiseAllTo(castOver(object.sector, state_->sectorObscuration(object.location())));
    return obscuration;
}

bool SystemSight::detectsVehicleAt(EmpireId empire, std::size_t index) {
    Sight const* const sight = index < vehicles_.size() ? sightOf(empire) : nullptr;
    if (sight == nullptr) return false;
    // An owner detects its own vehicle whatever it is obscured by.
    if (vehicles_[index]->owner == empire) return true;
    return sight->inSight && sight->levels.detects(obscurationOf(index));
}

bool SystemSight::detects(EmpireId empire, Object const& object) {
    // An object of another system is answered with false, since the lists gathered here say
    // nothing about it.
    Sight const* const sight = object.system == system_->id ? sightOf(empire) : nullptr;
    if (sight == nullptr) return false;
    // The owner of the colony detects the planet without a comparison of levels.
    if (Colony const* const colony = state_->findColony(object.id); colony != nullptr && colony->owner == empire)
        return true;
    return sight->inSight && sight->levels.detects(planetObscuration(object));
}

}  // namespace vastrel::game
