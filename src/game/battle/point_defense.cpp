// Point defense: a step on the map draws the fire of every point-defense
// weapon that can reach and harm what moved, and a moving ship fires its
// own point defense at what it passes.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::game::combat {

void Battle::pointDefenseReactions(std::int32_t index) {
    auto const stillThere = [&] {
        Piece const& moved = pieces[static_cast<std::size_t>(index)];
        return moved.alive != 0 && moved.kind != PieceKind::Obstacle;
    };
    Piece const& moved = pieces.at(static_cast<std::size_t>(index));
    EmpireId const owner = moved.owner;
    detail::HostileTo hostileTo(*state, owner);
    bool const small = moved.kind == PieceKind::Seeker ||
                       (moved.kind == PieceKind::UnitGroup &&
                        (moved.vehicleType == VehicleType::Fighter || moved.vehicleType == VehicleType::Drone));
    // A point-defense weapon that may not aim at the target fires no shot:
    // pieces none of whose point defense may aim at it are passed by.
    // Only a shot can take the moved piece off the map: it is looked at
    // again after each.
    bool there = stillThere();
    if (small) {
        TargetKinds const movedBit = targetBit(index);
        // True when the piece fired at the mover.
        auto const reacts = [&](std::size_t i) {
            Piece const& other = pieces[i];
            if ((other.pointDefenseTargets & movedBit) == 0 || static_cast<std::int32_t>(i) == index || other.alive == 0 ||
                other.kind == PieceKind::Obstacle || other.kind == PieceKind::Seeker || other.mothballed != 0 ||
                !hostileTo(other.owner))
                return false;
            // Beyond every point-defense weapon of the piece (up to the
            // furthest a mount looks) each stops at its range test, having
            // changed nothing: most pieces are that far from a step.
            std::int32_t const gap = gapDistance(static_cast<std::int32_t>(i), index);
            if (gap > other.pointDefenseReach && gap <= kWeaponMountRange) return false;
            firePointDefense(static_cast<std::int32_t>(i), index);
            there = stillThere();
            return true;
        };
        // Only the pieces with point defense can fire; should a shot change
        // what has it, the walk goes on over every piece after the shooter.
        if (!pointDefendersCurrent()) listPointDefenders();
        std::size_t next = pieces.size();
        for (std::size_t k = 0; there && k < pointDefenders.size(); ++k) {
            auto const i = static_cast<std::size_t>(pointDefenders[k]);
            if (reacts(i) && !pointDefendersCurrent()) {
                next = i + 1;
                break;
            }
        }
        for (std::size_t i = next; there && i < pieces.size(); ++i) reacts(i);
        return;
    }
    if (moved.mothballed != 0 || moved.kind == PieceKind::Planet || moved.kind == PieceKind::Obstacle ||
        moved.pointDefenseTargets == 0)
        return;
    // Every step of a ship walks all pieces, and most are of a kind its
    // point defense does not aim at: the kinds are looked up, and read again
    // only after a shot (only a shot can change them or the pieces).
    if (!there) return;
    detail::KindsWithin aims(pieces[static_cast<std::size_t>(index)].pointDefenseTargets);
    // A piece further off than every point-defense weapon of the mover
    // hurts (up to the furthest range a mount looks) draws no shot: each
    // weapon would stop at its range test, and nothing before it changes a
    // thing. Most pieces of a large battle are that far from a step.
    std::int32_t reach = pieces[static_cast<std::size_t>(index)].pointDefenseReach;
    // The pieces walked by pointer; a shot may add pieces, so the walk takes
    // up again at the same place of the new list.
    Piece const* other = pieces.data();
    Piece const* end = other + pieces.size();
    Piece const* mover = other + index;
    for (; other != end; ++other) {
        if (aims.of(*other) == 0 || other == mover || other->alive == 0 || !hostileTo(other->owner)) continue;
        auto const at = static_cast<std::size_t>(other - pieces.data());
        std::int32_t const gap = gapDistance(index, static_cast<std::int32_t>(at));
        if (gap > reach && gap <= kWeaponMountRange) continue;
        firePointDefense(index, static_cast<std::int32_t>(at));
        if (!stillThere()) return;
        aims = detail::KindsWithin(pieces[static_cast<std::size_t>(index)].pointDefenseTargets);
        reach = pieces[static_cast<std::size_t>(index)].pointDefenseReach;
        other = pieces.data() + at;
        end = pieces.data() + pieces.size();
        mover = pieces.data() + index;
    }
}

void Battle::listPointDefenders() {
    pointDefenders.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (std::any_of(pieces[i].weapons.begin(), pieces[i].weapons.end(), [](WeaponMount const& weapon) {
                return weapon.component != nullptr && weapon.component->weapon.type == WeaponKind::PointDefense;
            }))
            pointDefenders.push_back(static_cast<std::int32_t>(i));
    pointDefendersOf = pieces.size();
    pointDefendersStale = false;
}

void Battle::firePointDefense(std::int32_t shooter, std::int32_t target) {
    for (std::size_t w = 0; w < pieces.at(static_cast<std::size_t>(shooter)).weapons.size(); ++w) {
        {
            WeaponMount const& weapon = pieces[static_cast<std::size_t>(shooter)].weapons[w];
            if (weapon.component == nullptr || weapon.component->weapon.type != WeaponKind::PointDefense) continue;
        }
        for (std::int32_t j = 0;; ++j) {
            Piece const& from = pieces[static_cast<std::size_t>(shooter)];
            Piece const& at = pieces[static_cast<std::size_t>(target)];
            if (at.alive == 0 || at.kind == PieceKind::Obstacle || from.alive == 0) return;
            if (from.kind == PieceKind::Seeker || from.kind == PieceKind::Obstacle) return;
            // Only a shot changes what the tests below read, and each failed
            // test means no shot of this weapon (a failed power test: of any
            // weapon), so the shots are the same in any order of them: the
            // cheap ones that fail most go first.
            WeaponMount const& weapon = from.weapons[w];
            if ((weapon.targetMask & detail::targetBitOf(at)) == 0 ||
                !mountHurtsAt(*rules, weapon, gapDistance(shooter, target)))
                break;
            if (from.kind != PieceKind::Planet && !rules->isPowered(*state, from.vehicle)) return;
            if (j >= usableMounts(shooter, weapon) || static_cast<std::size_t>(j) >= weapon.reload.size()) break;
            if (weapon.reload[static_cast<std::size_t>(j)] > 0) continue;
            if (!damageTypeActsOn(weapon.damageType, target, shooter)) break;
            fireMount(shooter, w, j, target);
        }
    }
}

}  // namespace vastrel::game::combat
