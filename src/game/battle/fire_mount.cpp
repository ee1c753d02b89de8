// One firing of one weapon instance. For now only its bookkeeping: the
// supplies it uses, the reload counter, the attacked flag and the engaged
// list. The shot itself (events, to-hit rolls, damage, seekers) comes with
// the damage rules and replaces the rest of this function.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {

void Battle::fireMount(std::int32_t index, std::size_t weaponIndex, std::int32_t mount, std::int32_t target) {
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    WeaponMount& weapon = piece.weapons.at(weaponIndex);
    if (mount < 0 || static_cast<std::size_t>(mount) >= weapon.reload.size()) return;

    std::int64_t shots = 1;
    if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Fighter) {
        shots = 0;
        for (auto const& [stack, perUnit] : weapon.stackCounts) {
            if (stack < 0 || static_cast<std::size_t>(stack) >= piece.stacks.size()) continue;
            shots = saturatingAdd(
                shots, saturatingMultiply(std::max(piece.stacks[static_cast<std::size_t>(stack)].count, 0), perUnit));
        }
        if (shots < 1) return;
    }
    bool const supplied = piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::UnitGroup;
    if (supplied && rules->dependsOnSupply(*state, piece.vehicle)) {
        if (piece.vehicle.supply <= 0) return;
        std::int64_t const used = saturatingMultiply(shots, rules->entrySupplyUse(weapon.entry));
        piece.vehicle.supply = std::max<std::int64_t>(saturatingAdd(piece.vehicle.supply, -used), 0);
    }
    weapon.reload[static_cast<std::size_t>(mount)] = weapon.reloadRate;
    piece.hasAttacked = 1;
    bool const pointDefense = weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense;
    if (!pointDefense && std::find(piece.engaged.begin(), piece.engaged.end(), target) == piece.engaged.end())
        piece.engaged.push_back(target);
}

}  // namespace vastrel::game::combat
