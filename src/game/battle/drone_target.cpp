// Where a drone group aims: the target of its Attack order when that is in
// the battle, otherwise the best target of its fire plan that others do not
// already have covered and that its kind of drone may ram; and the damage
// its warheads would bring, which the next group takes into account.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/warhead_types.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include "datafile/names.h"

namespace vastrel::game::combat {
namespace {

// Each choice leaves its mark on the shared targetLoad, so groups that choose one after another
// spread over the candidates and the order of the calls matters. The choice is stored on the
// piece, while the load it adds is read back through isOverkilled when the next group chooses. A
// planFire call without keepLoads in between sets its candidates' loads back to 0 and loses that
// record.
constexpr std::uint8_t kAttackOrder = 2;  // "Attack" among the vehicle orders

}  // namespace

// Only the front order is looked at, and an ordered target skips the overkill and droneMayAttack
// tests.
void Battle::chooseDroneTarget(std::int32_t index) {
    std::int32_t target = -1;
    bool byOrder = false;
    OrderList const& orders = pieces.at(static_cast<std::size_t>(index)).vehicle.orders;
    if (!orders.empty() && orders.front().kind == kAttackOrder) {
        Order const attack = orders.front();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            auto const candidate = static_cast<std::int32_t>(i);
            if (candidate == index || !isOnMap(candidate)) continue;
            Piece const& piece = pieces[i];
            // Vehicle and object ids are matched separately by kind, so a planet is found only
            // through attack.object; a negative id in the order matches nothing.
            bool const named = (attack.vehicle >= 0 && piece.vehicleId.value == attack.vehicle &&
                                piece.kind != PieceKind::Planet) ||
                               (attack.object >= 0 && piece.kind == PieceKind::Planet &&
                                piece.objectId.value == attack.object);
            if (named) {
                target = candidate;
                byOrder = true;
                break;
            }
        }
    }
    if (target < 0) {
        // The last argument keeps the loads that earlier groups added; only the seeking loads are
        // cleared. The plan also sizes targetLoad to the pieces, which the indexing below relies
        // on.
        FirePlan const plan = planFire(index, false, true);
        for (std::size_t c = 0; c < plan.candidates.size(); ++c) {
            std::int32_t const candidate = plan.candidates[c];
            // For a vehicle of 200 design structure and 40 shields the limit is 240, and it is
            // passed over once 360 damage is planned.
            if (isOverkilled(candidate, targetLoad[static_cast<std::size_t>(candidate)].first) ||
                !droneMayAttack(index, candidate))
                continue;
            target = candidate;
            break;
        }
        // When every candidate is covered or refused, the front one is taken all the same, so -1
        // is left only by an empty plan.
        if (target < 0 && !plan.candidates.empty()) target = plan.candidates.front();
    }

    Piece& group = pieces[static_cast<std::size_t>(index)];
    if (target < 0) {
        group.droneTarget = -1;
        group.droneTargetOwner = EmpireId::none();
        group.droneTargetByOrder = 0;
        return;
    }
    group.droneTarget = target;
    group.droneTargetOwner = pieces[static_cast<std::size_t>(target)].owner;
    group.droneTargetByOrder = byOrder ? 1 : 0;
    // An ordered attack adds no load, so later groups choose as if it were not coming.
    if (byOrder) return;
    targetLoad.resize(pieces.size(), {0, 0});
    auto& load = targetLoad[static_cast<std::size_t>(target)].first;
    load = saturatingAdd(load, droneWarheadDamage(index));
}

bool Battle::droneMayAttack(std::int32_t index, std::int32_t target) const {
    Piece const& aimed = pieces.at(static_cast<std::size_t>(target));
    if (aimed.kind == PieceKind::Seeker || aimed.kind == PieceKind::Obstacle) return false;
    if (aimed.kind == PieceKind::UnitGroup &&
        (aimed.vehicleType == VehicleType::Fighter || aimed.vehicleType == VehicleType::Drone))
        return false;
    Piece const& group = pieces.at(static_cast<std::size_t>(index));
    // One mount that is not point defense is enough to lift the design type limits below; a group
    // without weapons falls through to them.
    for (WeaponMount const& weapon : group.weapons) {
        if (weapon.component == nullptr || weapon.component->weapon.type != WeaponType::PointDefense) return true;
    }
    Design const* const design = detail::designAt(*state, group.vehicle.design);
    if (design == nullptr) return true;
    if (datafile::sameName(design->design_type, "Anti-Planet Drone")) return aimed.kind == PieceKind::Planet;
    if (datafile::sameName(design->design_type, "Anti-Ship Drone"))
        return aimed.kind == PieceKind::Vehicle ||
               (aimed.kind == PieceKind::UnitGroup && aimed.vehicleType == VehicleType::Satellite);
    return true;
}

// Empty stacks and unknown designs or components add nothing, and the sum saturates instead of
// wrapping.
std::int64_t Battle::droneWarheadDamage(std::int32_t index) const {
    std::int64_t total = 0;
    for (UnitStack const& stack : pieces.at(static_cast<std::size_t>(index)).stacks) {
        if (stack.count <= 0) continue;
        Design const* const design = detail::designAt(*state, stack.design);
        if (design == nullptr) continue;
        for (DesignEntry const& entry : design->entries) {
            if (entry.component < 0) continue;
            Component const* const component = rules->component(static_cast<std::uint32_t>(entry.component));
            if (component == nullptr || component->weapon.type != WeaponType::Warhead) continue;
            if (!isBlastWarhead(damageTypeFromName(component->weapon.damageType))) continue;
            total = saturatingAdd(total, rules->weaponMaxDamage(entry));
        }
    }
    return total;
}

}  // namespace vastrel::game::combat
