// The pieces set-up makes of the sector's vehicles and unit groups, its
// colonised planets and its obstacles. They are appended plainly; set-up
// adds them once more through addPiece when they are placed, which gives
// them their serials and record entries.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"

namespace vastrel::game::combat {

// Each builder reads the game state, fills a Piece, moves it to the end of pieces and returns its
// index. The vehicle and planet builders return -1 and append nothing when the id is not found, so
// a caller must check the result before indexing with it; the obstacle builder makes a piece even
// for an unknown object. Weapons come last, because their builders take an index and so need the
// piece to be in the list already. The vehicle builder also notes fleet experience in maps shared
// by the whole battle.
std::int32_t Battle::addVehiclePiece(VehicleId id) {
    Vehicle const* const found = state->findVehicle(id);
    if (found == nullptr) return -1;
    Vehicle const& vehicle = *found;
    Design const* const design = detail::designAt(*state, vehicle.design);

    Piece piece;
    piece.vehicleType = rules->vehicleType(*state, vehicle);
    // The test leans on the order of VehicleType: Fighter and whatever is numbered after it are
    // unit groups, anything before it is a single vehicle. A new type must go on the right side of
    // Fighter.
    bool const group = static_cast<std::uint8_t>(piece.vehicleType) >= static_cast<std::uint8_t>(VehicleType::Fighter);
    piece.kind = group ? PieceKind::UnitGroup : PieceKind::Vehicle;
    piece.owner = vehicle.owner;
    piece.startOwner = vehicle.owner;
    piece.vehicleId = vehicle.id;
    piece.vehicle = vehicle;
    std::size_t const entries = design != nullptr ? design->entries.size() : 0;
    // A group's units are whole: its copy carries no component damage.
    if (group) piece.vehicle.component_damage.assign(entries, 0);
    else piece.vehicle.component_damage.resize(entries, 0);
    piece.name = vehicle.name;
    piece.mothballed = vehicle.status == kVehicleMothballed ? 1 : 0;
    piece.cloaked = vehicle.status == kVehicleCloaked ? 1 : 0;
    // A design that belongs to another empire, as with a vehicle that changed owner, gives
    // strategy 0 rather than the designer's own number.
    piece.designStrategy = design != nullptr && design->owner == vehicle.owner ? design->strategy : 0;

    if (Fleet const* const fleet = state->fleet(vehicle.fleet); fleet != nullptr && fleet->owner == vehicle.owner) {
        piece.fleetStrategy = fleet->strategy;
        piece.usesFleetStrategy = 1;
        if (!group) {
            piece.fleetId = fleet->id;
            // try_emplace keeps the first value, so the fleet's later vehicles do not write it
            // again. Unit groups take the fleet's strategy but neither its id nor an entry here.
            fleetExperience.try_emplace(fleet->id, fleet->experience);
            fleetExperienceTenths.try_emplace(fleet->id, fleet->experience_tenths);
        }
    }
    piece.count = vehicle.count;

    if (group) {
        piece.stacks = unitStacks(vehicle);
        std::int64_t hulls = 0;
        for (UnitStack const& stack : piece.stacks) {
            Design const* const stackDesign = detail::designAt(*state, stack.design);
            if (stackDesign == nullptr) continue;
            // Stacks of 5 and 3 units with hull sizes 20 and 10 give 100 + 30 = 130.
            hulls = saturatingAdd(hulls, saturatingMultiply(rules->hullSize(*stackDesign), stack.count));
        }
        piece.hitPoints = groupHitPoints(piece);
        piece.hullTotal = hulls;
    }

    piece.arrived = state->movedThisTurn(vehicle) ? 1 : 0;
    piece.viaWarp = state->changedSystemThisTurn(vehicle) ? 1 : 0;
    auto const [fromX, fromY] = state->arrivalDirection(vehicle);
    piece.cameFromX = fromX;
    piece.cameFromY = fromY;

    auto const index = static_cast<std::int32_t>(pieces.size());
    pieces.push_back(std::move(piece));
    buildWeaponMounts(index);
    return index;
}

std::int32_t Battle::addPlanetPiece(ObjectId planet) {
    Colony const* const colony = state->findColony(planet);
    if (colony == nullptr) return -1;
    Object const* const object = state->findObject(planet);

    Piece piece;
    piece.kind = PieceKind::Planet;
    piece.owner = colony->owner;
    piece.startOwner = colony->owner;
    piece.objectId = planet;
    piece.size = 4;
    piece.name = object != nullptr ? object->name : std::string{};
    piece.vehicle.owner = colony->owner;
    piece.vehicle.location = location;
    piece.vehicle.cargo = colony->cargo;
    piece.population = colony->population;
    piece.facilities = colony->facilities;
    // Runs parallel to facilities, one entry for each, all starting at 0.
    piece.facilityLost.assign(colony->facilities.size(), 0);
    piece.landedTroops = colony->landed_troops;
    piece.invader = colony->invader;
    piece.militiaLeft = colony->militia;
    piece.cloaked = colony->cloaked;
    if (overrides) {
        // With several entries for one empire the last one wins; with none the piece keeps its
        // default strategy.
        for (auto const& [empire, strategy] : overrides->strategies) {
            if (empire == colony->owner) piece.designStrategy = strategy;
        }
    }

    auto const index = static_cast<std::int32_t>(pieces.size());
    pieces.push_back(std::move(piece));
    buildPlanetWeapons(index);
    return index;
}

std::int32_t Battle::addObstaclePiece(ObjectId id) {
    Piece piece;
    piece.kind = PieceKind::Obstacle;
    piece.objectId = id;
    if (Object const* const object = state->findObject(id)) piece.name = object->name;
    piece.size = 4;
    auto const index = static_cast<std::int32_t>(pieces.size());
    pieces.push_back(std::move(piece));
    return index;
}

}  // namespace vastrel::game::combat
