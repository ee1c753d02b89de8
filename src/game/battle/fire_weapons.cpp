// A piece fires what it can fire now: its plan made with the weapons in
// range, each ready mount at its target while the target is still an enemy
// on the map and the piece may still engage it this round.

#include "game/battle/battle.h"
#include "game/combat/combat.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

bool needsSupply(Piece const& piece) noexcept {
    return piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::UnitGroup;
}

}  // namespace

void Battle::fireWeapons(std::int32_t index) {
    {
        Piece const& piece = pieces.at(static_cast<std::size_t>(index));
        if (piece.kind == PieceKind::Seeker || !isOnMap(index) || piece.mothballed != 0) return;
        if (needsSupply(piece) && !hasSupplyToFight(index)) return;
    }
    FirePlan const plan = planFire(index, true, false);
    for (MountRef const& ref : plan.mounts) {
        if (ref.list == kWarheadList || ref.target < 0) continue;
        if (!isOnMap(index)) break;
        if (needsSupply(pieces[static_cast<std::size_t>(index)]) && !hasSupplyToFight(index)) break;
        if (!mountReady(index, ref)) continue;
        std::int32_t const target = ref.target;
        if (!isOnMap(target) || !areEnemies(index, target)) continue;
        Piece const& piece = pieces[static_cast<std::size_t>(index)];
        WeaponMount const& weapon = piece.weapons.at(static_cast<std::size_t>(ref.weapon));
        if (!inFiringRange(index, weapon, target)) continue;
        // Point defense answers every threat; other weapons only as many
        // targets a round as the piece can track.
        bool const pointDefense =
            weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense;
        bool const engaged = std::find(piece.engaged.begin(), piece.engaged.end(), target) != piece.engaged.end();
        if (!pointDefense && !engaged && static_cast<std::int64_t>(piece.engaged.size()) >= piece.targetsPerRound)
            continue;
        if (recordsOrdersFor(index)) {
            TacticalOrder order = recordedOrder(TacticalOrder::Fire, index);
            order.target = target;
            order.weapon = static_cast<std::int32_t>(ref.weapon);
            order.instance = ref.mount;
            recordOrder(std::move(order));
        }
        fireMount(index, static_cast<std::size_t>(ref.weapon), ref.mount, target);
    }
}

}  // namespace vastrel::game::combat
