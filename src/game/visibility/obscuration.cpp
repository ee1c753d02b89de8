// How well vehicles and planets hide: cloaks, and what storms, planets,
// systems and some ships cast over a whole sector.

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/visibility/detail/vehicle_sight.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace vastrel::game {
namespace {

std::int32_t castBy(std::vector<Ability> const& abilities, std::int32_t at) {
    for (Ability const& ability : abilities)
        if (abilityTypeFromName(ability.name) == AbilityType::SectorSightObscuration)
            at = std::max(at, clampTo32(ability.value1Number()));
    return at;
}

// Every sector of a grid set to one value, four entries to a store: the
// compiler leaves a plain fill of 169 entries as a loop of one each, and
// the knowledge update fills a grid for every system that holds a vehicle.
void fillGrid(std::span<std::int32_t, detail::kGridSectors> grid, std::int32_t value) noexcept {
    std::array<std::int32_t, 4> const four{value, value, value, value};
    std::size_t at = 0;
    for (; at + four.size() <= grid.size(); at += four.size()) std::memcpy(grid.data() + at, four.data(), sizeof four);
    for (; at < grid.size(); ++at) grid[at] = value;
}

bool hidesLikeAPlanet(std::uint8_t kind) noexcept {
    return kind == kObjectPlanet || kind == kObjectAsteroidField || kind == kObjectComet;
}

}  // namespace

std::int32_t GameState::sectorObscuration(Location const& location) const {
    System const* const system = findSystem(location.system);
    if (system == nullptr) return 1;
    std::int32_t obscuration = castBy(system->abilities, 1);
    for (ObjectId const id : system->objects) {
        Object const* const object = findObject(id);
        if (object == nullptr || object->sector != location.sector) continue;
        if (detail::castsOverItsSector(object->kind)) obscuration = castBy(object->abilities, obscuration);
    }
    return obscuration;
}

bool detail::systemSectorObscurations(GameState const& state, SystemId id, std::span<std::int32_t, kGridSectors> grid) {
    System const* const system = state.findSystem(id);
    if (system == nullptr) return false;
    fillGrid(grid, castBy(system->abilities, 1));
    // Each object raises its own sector in the order the system lists them,
    // as GameState::sectorObscuration does for one sector.
    for (ObjectId const object_id : system->objects) {
        Object const* const object = state.findObject(object_id);
        if (object == nullptr || !detail::castsOverItsSector(object->kind)) continue;
        if (object->sector.x > kSectorMax || object->sector.y > kSectorMax) continue;
        std::int32_t& sector = grid[gridIndex(object->sector)];
        sector = castBy(object->abilities, sector);
    }
    return true;
}

std::int32_t Rules::vehicleSightObscuration(GameState const& state, Vehicle const& vehicle) const {
    if (!vehicle.isAlive() || vehicle.status == kVehicleMothballed || detail::isUnitGroup(*this, state, vehicle))
        return 0;
    constexpr AbilityType kind = AbilityType::SectorSightObscuration;
    std::optional<std::int64_t> largest;
    detail::forVehicleAbilitiesOf(*this, state, vehicle, kind, [&](AbilityList list) {
        if (!hasAbility(list, kind)) return;
        std::int64_t const value = maxAbility(list, kind);
        largest = largest ? std::max(*largest, value) : value;
    });
    return clampTo32(largest.value_or(0));
}

SensorLevels Rules::vehicleObscuration(GameState const& state, Vehicle const& vehicle) const {
    SensorLevels obscuration{1, 1, 1, 1, 1};
    // A ship's cloaking device hides it only while switched on; units always
    // hide by theirs.
    if (vehicle.status == kVehicleCloaked || detail::isUnitGroup(*this, state, vehicle))
        raiseLevelsByAbility(state, vehicle, AbilityType::CloakLevel, obscuration);
    std::int32_t sector = 1;
    if (state.findSystem(vehicle.location.system) != nullptr) {
        sector = state.sectorObscuration(vehicle.location);
        for (Vehicle const& other : state.vehicles)
            if (other.location == vehicle.location) sector = std::max(sector, vehicleSightObscuration(state, other));
    }
    obscuration.raiseAllTo(sector);
    return obscuration;
}

SensorLevels Rules::planetObscuration(GameState const& state, Object const& object) const {
    SensorLevels obscuration{1, 1, 1, 1, 1};
    if (!hidesLikeAPlanet(object.kind)) return obscuration;
    if (Colony const* const colony = state.findColony(object.id); colony != nullptr && colony->cloaked != 0)
        obscuration = colony->cloak_levels;
    if (state.findSystem(object.system) == nullptr) return obscuration;
    Location const place = object.location();
    std::int32_t sector = state.sectorObscuration(place);
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.location == place) sector = std::max(sector, vehicleSightObscuration(state, vehicle));
    obscuration.raiseAllTo(sector);
    return obscuration;
}

}  // namespace vastrel::game
