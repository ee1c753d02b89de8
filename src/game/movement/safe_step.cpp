/*
 * Moves one sector through a system, by a field around a destructive centre where there is one and
 * otherwise straight at the target. Only the straight route tests its sectors with sectorUnsafe; a
 * step from the field is returned untested. The generator advances only after a candidate fails,
 * so the draws depend on what sectorUnsafe finds.
 */
#include "game/movement/safe_step.h"

#include "game/abilities/ability.h"
#include "game/movement/centre_field.h"
#include "game/movement/vehicle_places.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::movement {

namespace {

// Each comparison counts as 0 or 1, so the value moves by at most one: 3 toward 7 gives 4, 7
// toward 3 gives 6.
std::int32_t towards(std::int32_t from, std::int32_t to) noexcept { return from + (to > from) - (to < from); }

// Taken in 64 bits so that -1, one below sector 0, becomes 0 instead of wrapping to 255 in the
// narrow type.
std::uint8_t clampedSector(std::int64_t v) noexcept {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, kSectorMax));
}

bool damaging(Object const& object) {
    std::int64_t sum = 0;
    for (Ability const& ability : object.abilities) {
        if (abilityTypeFromName(ability.name) == AbilityType::SectorDamage) sum += ability.value1Number();
    }
    return sum > 0;
}

}  // namespace

bool sectorUnsafe(Rules const& rules, GameState const& state, EmpireId empire, Location const& at,
                  VehiclePlaces* places) {
    Empire const* const own = state.findEmpire(empire);
    if (own != nullptr && own->avoid_tagged_minefields != 0 &&
        std::find(own->tagged_minefields.begin(), own->tagged_minefields.end(), at) != own->tagged_minefields.end()) {
        return true;
    }
    if (System const* const system = state.findSystem(at.system)) {
        for (ObjectId const id : system->objects) {
            Object const* const object = state.findObject(id);
            if (object == nullptr || !(object->sector == at.sector)) continue;
            if (damaging(*object)) return true;
            Colony const* const colony = state.findColony(id);
            if (colony != nullptr && state.hostile(empire, colony->owner) && rules.detectsPlanet(state, empire, id)) {
                return true;
            }
        }
    }
    // An enemy the empire does not detect does not count, so a mover can step into its sector.
    auto const seenEnemy = [&](Vehicle const& vehicle) {
        return vehicle.isAlive() && state.hostile(empire, vehicle.owner) &&
               rules.detectsVehicle(state, empire, vehicle.id);
    };
    if (places != nullptr) return places->anyAt(state, at, seenEnemy);
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location == at && seenEnemy(vehicle)) return true;
    }
    return false;
}

std::optional<Sector> safeStepToward(Rules const& rules, GameState const& state, EmpireId empire,
                                     Location origin, Sector target, Random& random, VehiclePlaces* places) {
    if (state.destructiveCenter(origin.system) > 0 && origin.sector.x <= kSectorMax &&
        origin.sector.y <= kSectorMax && target.x <= kSectorMax && target.y <= kSectorMax) {
        CentreField const field = centreAvoidingField(cellOf(target), state.movementTowardsCenter(origin.system));
        // With no best neighbour, or the origin itself as the best, the straight step below
        // decides.
        if (auto const best = bestNeighbour(field, cellOf(origin.sector)); best && *best != cellOf(origin.sector)) {
            return sectorOf(*best);
        }
    }
    Sector const direct{static_cast<std::uint8_t>(towards(origin.sector.x, target.x)),
                        static_cast<std::uint8_t>(towards(origin.sector.y, target.y))};
    // This also catches a mover already at its target, so below here at least one axis differs.
    if (direct == target) return target;
    bool const moveX = origin.sector.x != target.x;
    bool const moveY = origin.sector.y != target.y;
    Sector candidate = direct;
    for (std::int32_t tries = 1;; ++tries) {
        if (!sectorUnsafe(rules, state, empire, Location{origin.system, candidate}, places)) return candidate;
        // The tenth unsafe candidate ends the search before another draw: one call draws at most
        // nine times.
        if (tries == kSafeStepTries) return std::nullopt;
        std::uint64_t const r = random.next();
        // The low bit picks which axis still moves: from (2,2) toward (5,5), an odd draw tries
        // (2,3), an even one (3,2).
        if (moveX && moveY) {
            candidate = (r & 1U) != 0 ? Sector{origin.sector.x, direct.y} : Sector{direct.x, origin.sector.y};
        } else if (moveY) {
            // Shifts x by -1, 0 or 1 while y still advances. At x 0 a shift of -1 is clamped back
            // to 0, so a failed candidate can return and use up another try.
            candidate = Sector{clampedSector(static_cast<std::int64_t>(origin.sector.x) + static_cast<std::int64_t>(r % 3) - 1),
                               direct.y};
        } else {
            candidate = Sector{direct.x,
                               clampedSector(static_cast<std::int64_t>(origin.sector.y) + static_cast<std::int64_t>(r % 3) - 1)};
        }
    }
}

}  // namespace vastrel::game::movement
