// A piece changing sides during a battle: a ship taken by a boarding party
// or converted by a crew-conversion hit, and a planet converted. Only the
// piece changes here; the results carry the new owner into the game state.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Hands a piece to another side in the middle of a battle and brings its figures into line. Both
// ways in dissolve a group the piece leads, write the owner on the piece and on its vehicle,
// refresh the combat figures, report the change and end by re-aiming drones. capturePiece also
// cuts fleet, group and strategy ties and works the shields out anew, which convertPlanet leaves
// alone. The owner has to be written before the refresh, because the to-hit figures look up the
// side's modifier by owner.
constexpr std::int32_t kReloadCap = 250;

std::string empireName(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empire->name : std::string{"an unknown empire"};
}

// Drone groups hunting the piece look for other prey at once.
void reaimDronesAt(Battle& battle, std::int32_t target) {
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& group = battle.pieces[i];
        if (group.alive == 0 || group.kind != PieceKind::UnitGroup || group.vehicleType != VehicleType::Drone ||
            group.droneTarget != target)
            continue;
        battle.chooseDroneTarget(static_cast<std::int32_t>(i));
    }
}

}  // namespace

void Battle::capturePiece(std::int32_t target, std::int32_t captor, bool byBoarding) {
    if (pieces.at(static_cast<std::size_t>(target)).isLeader != 0) dissolveGroup(target);
    EmpireId const newOwner = pieces.at(static_cast<std::size_t>(captor)).owner;
    Piece& piece = pieces[static_cast<std::size_t>(target)];
    piece.owner = newOwner;
    piece.vehicle.owner = newOwner;
    ++ownersWritten;
    piece.changedHands = 1;
    if (byBoarding) {
        piece.vehicle.experience = 0;
        piece.vehicle.experience_tenths = 0;
        // The sum is made in 64 bits and then capped: a counter of 245 with capturedReloadTurns at
        // 10 becomes 250, not 255. A converted ship skips this block and keeps its counters and
        // experience.
        for (WeaponMount& weapon : piece.weapons)
            for (std::int32_t& counter : weapon.reload)
                counter = static_cast<std::int32_t>(
                    std::min<std::int64_t>(std::int64_t{counter} + settings.capturedReloadTurns, kReloadCap));
    }
    piece.fleetId = FleetId::none();
    piece.vehicle.fleet = FleetId::none();
    piece.usesFleetStrategy = 0;
    piece.group = -1;
    piece.formationSlot = 0;
    piece.designStrategy = 0;
    piece.droneTarget = -1;

    // Shields depend on the owner's modifier, so they are worked out again for the new side,
    // through a local copy that is then written back.
    ShieldState shields{piece.shields, piece.shieldsMax, piece.shieldKind};
    rules->refreshShields(*state, piece.vehicle, shieldModifierOf(newOwner), shieldDisruption, shields, false);
    piece.shields = shields.current;
    piece.shieldsMax = shields.maximum;
    piece.shieldKind = shields.kind;
    refreshCombatFigures(target);

    addEvent(BattleRecord::EventKind::Captured, target, captor, newOwner.value, 0);
    addSummaryLine(fmt::format("{} {} by {}", pieces[static_cast<std::size_t>(target)].name,
                               byBoarding ? "captured" : "converted", empireName(*state, newOwner)));
    // Done last, so that the drones choose again with the new owner and figures in place.
    reaimDronesAt(*this, target);
}

void Battle::convertPlanet(std::int32_t target, std::int32_t source) {
    EmpireId const newOwner = pieces.at(static_cast<std::size_t>(source)).owner;
    // A source without an owner, or one whose side already holds the planet, changes nothing and
    // reports nothing.
    if (newOwner.isNone() || pieces.at(static_cast<std::size_t>(target)).owner == newOwner) return;
    if (pieces[static_cast<std::size_t>(target)].isLeader != 0) dissolveGroup(target);
    Piece& planet = pieces[static_cast<std::size_t>(target)];
    planet.owner = newOwner;
    planet.vehicle.owner = newOwner;
    ++ownersWritten;
    refreshCombatFigures(target);
    addEvent(BattleRecord::EventKind::Captured, target, source, newOwner.value, 0);
    addSummaryLine(fmt::format("{} converted by {}", pieces[static_cast<std::size_t>(target)].name,
                               empireName(*state, newOwner)));
    reaimDronesAt(*this, target);
}

}  // namespace vastrel::game::combat
