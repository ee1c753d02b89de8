/*
 * Moves and damages vehicles by the pull, shove and destructive centre of their system.
 * blackHoleDamage draws one target sector, then takes the systems in turn: it gathers the living
 * vehicles, moves them through pulled, and has damageAtCentre strike those that now lie on the
 * centre sector. Destroyed vehicles are taken out of the state once, after the last system.
 */
#include "game/movement/system_centre.h"

#include "core/format.h"
#include "game/model/game_state.h"
#include "game/movement/centre_field.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vastrel::game::movement {
namespace {

constexpr std::int32_t kDamageMessageKind = 3;
constexpr char const* kTornApart = "Torn apart at the centre of the system.";

std::uint8_t stepToward(std::uint8_t from, std::uint8_t to) noexcept {
    if (from < to) return static_cast<std::uint8_t>(from + 1);
    if (from > to) return static_cast<std::uint8_t>(from - 1);
    return from;
}

// Up to `steps` diagonal steps toward the target, x and y each by one.
Sector pulled(Sector sector, Sector target, std::int64_t steps) {
    // Three steps from (2, 5) toward (6, 6) pass (3, 6) and (4, 6) and end at (5, 6). Stopping at
    // the target keeps a very large step count from running on.
    for (std::int64_t i = 0; i < steps && !(sector == target); ++i) {
        sector.x = stepToward(sector.x, target.x);
        sector.y = stepToward(sector.y, target.y);
    }
    return sector;
}

void damageAtCentre(TurnContext& turn, std::vector<VehicleId> const& ids, std::int64_t damage) {
    GameState& state = *turn.state;
    Sector const centre{kSectorCentre, kSectorCentre};
    for (VehicleId const id : ids) {
        Vehicle const* const vehicle = state.findVehicle(id);
        // The sector is read after the moves, so a vehicle drawn onto the centre this turn is
        // struck and one shoved off it is spared.
        if (vehicle == nullptr || !vehicle->isAlive() || !(vehicle->location.sector == centre)) continue;
        // Name, owner and place are copied first, because the vehicle pointer may not outlast
        // damageVehicle.
        std::string const name = vehicle->name;
        EmpireId const owner = vehicle->owner;
        Location const where = vehicle->location;
        // A destroyed vehicle's loss report carries the reason.
        if (turn.damageVehicle(id, damage, kTornApart)) continue;
        turn.postMessage(owner, kDamageMessageKind, core::format("{} damaged", name),
                         "Damaged at the centre of the system.", where, "ShipDamaged");
    }
}

}  // namespace

void blackHoleDamage(TurnContext& turn) {
    GameState& state = *turn.state;
    // One sector for the whole turn: every system shoves toward the same
    // one. As in the classic game the draw covers only the first 145
    // sectors, so the bottom row is never the target.
    constexpr auto kSide = static_cast<std::uint64_t>(kGridSide);
    constexpr std::uint64_t kTargetSectors = 145;
    std::uint64_t const drawn = state.random_state.below(kTargetSectors);
    // The number counts sectors row by row: the remainder is the column, the quotient the row.
    Sector const target{static_cast<std::uint8_t>(drawn % kSide), static_cast<std::uint8_t>(drawn / kSide)};
    Sector const centre{kSectorCentre, kSectorCentre};
    for (System const& system : state.galaxy.systems) {
        std::int64_t const towards = state.movementTowardsCenter(system.id);
        std::int64_t const random = state.movementRandom(system.id);
        std::int64_t const destructive = state.destructiveCenter(system.id);
        if (towards <= 0 && random <= 0 && destructive <= 0) continue;
        // The ids are fixed before anything moves, and each vehicle is looked up again when its
        // turn comes.
        std::vector<VehicleId> ids;
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.isAlive() && vehicle.location.system == system.id) ids.push_back(vehicle.id);
        }
        for (VehicleId const id : ids) {
            Vehicle* const vehicle = state.findVehicle(id);
            if (vehicle == nullptr) continue;
            Sector const before = vehicle->location.sector;
            Sector sector = before;
            // The order matters: the shove starts from where the pull ended. A vehicle drawn onto
            // the centre can so be pushed off it again before the damage.
            if (towards > 0) sector = pulled(sector, centre, towards);
            if (random > 0) sector = pulled(sector, target, random);
            if (sector == before) continue;
            vehicle->location.sector = sector;
            // The vehicle must have its new sector first, since its fleet is moved to go with it.
            state.moveFleetWith(*vehicle);
        }
        if (destructive > 0) {
            // The damage is held to the 32-bit range.
            damageAtCentre(turn, ids, std::min<std::int64_t>(destructive, std::numeric_limits<std::int32_t>::max()));
        }
    }
    state.removeDestroyedVehicles();
}

}  // namespace vastrel::game::movement
