// A piece driven into another: the target takes the rammer's remaining
// strength and the warheads both carry, the rammer takes the target's in
// return. Drone groups ram as their attack: every warhead strikes on its
// own and the drones never survive.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/warhead_types.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <vector>

namespace vastrel::game::combat {
namespace {

// What a planet or an obstacle does to whatever rams it, and to a drone.
constexpr std::int64_t kCrushingDamage = 500000;

// damage is the figure for a single warhead and count says how many there are, so a total is the
// product of the two.
struct Warhead {
    DamageType type = DamageType::Normal;
    TargetKinds mask = 0;
    std::int64_t damage = 0;
    std::int32_t count = 0;
};

// A ship's or base's working warheads, or every warhead of a group's
// designs times its stack's count.
std::vector<Warhead> warheadsOf(Rules const& rules, GameState const& state, Piece const& piece) {
    std::vector<Warhead> found;
    auto take = [&](DesignEntry const& entry, std::int32_t count) {
        // The sign test has to come before the cast: a component of -1 would otherwise turn into a
        // huge unsigned index.
        if (entry.component < 0 || count <= 0) return;
        Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
        if (component == nullptr || component->weapon.type != WeaponType::Warhead) return;
        found.push_back(Warhead{damageTypeFromName(component->weapon.damageType),
                                parseTargetKinds(component->weapon.targets), rules.weaponMaxDamage(entry), count});
    };
    if (piece.kind == PieceKind::Vehicle) {
        Design const* const design = detail::designAt(state, piece.vehicle.design);
        if (design == nullptr) return found;
        // A vehicle's entries are tested one by one, so a warhead that no longer works adds
        // nothing; a group's entries below have no such test.
        for (std::size_t i = 0; i < design->entries.size(); ++i)
            if (rules.componentWorks(state, piece.vehicle, i)) take(design->entries[i], 1);
    } else if (piece.kind == PieceKind::UnitGroup) {
        for (UnitStack const& stack : piece.stacks) {
            Design const* const design = detail::designAt(state, stack.design);
            if (design == nullptr) continue;
            // Two warhead entries on a design with a stack of 5 give two records of count 5, not
            // one of 10.
            for (DesignEntry const& entry : design->entries) take(entry, stack.count);
        }
    }
    return found;
}

}  // namespace

// Both strengths and both sets of warheads are read before the first hit, so the two pieces hurt
// each other with what they had at the moment of contact. An index out of range does nothing and
// records no order.
void Battle::ram(std::int32_t rammer, std::int32_t target) {
    auto const count = static_cast<std::int32_t>(pieces.size());
    if (rammer < 0 || rammer >= count || target < 0 || target >= count) return;
    if (recordsOrdersFor(rammer)) {
        TacticalOrder order = recordedOrder(TacticalOrder::Ram, rammer);
        order.target = target;
        recordOrder(std::move(order));
    }
    Piece const& driver = pieces[static_cast<std::size_t>(rammer)];
    Piece const& struck = pieces[static_cast<std::size_t>(target)];
    bool const droneRam = driver.kind == PieceKind::UnitGroup && driver.vehicleType == VehicleType::Drone;

    std::int64_t toTarget = percentOf(structureNow(rammer), settings.ramSourcePercent);
    std::int64_t toRammer = percentOf(structureNow(target), settings.ramTargetPercent);
    // Against a planet or obstacle a ramming share of 1000 is cut to 250, and the rammer's return
    // damage no longer depends on the target's structure.
    if (struck.kind == PieceKind::Planet || struck.kind == PieceKind::Obstacle) {
        toTarget /= 4;
        toRammer = kCrushingDamage;
    }
    // Presence, kind and design are copied now because the kill credit needs them as they were
    // before the hits.
    bool const hittable = isOnMap(target);
    PieceKind const targetKind = struck.kind;
    std::int32_t const targetDesign = struck.vehicle.design;

    // weight sums the blast warheads of both pieces and is later added to the damage of each side,
    // not split between them.
    std::int64_t weight = 0;
    std::vector<std::pair<DamageType, std::int64_t>> strikes;
    TargetKinds const targetClass = targetBit(target);
    for (Warhead const& warhead : warheadsOf(*rules, *state, driver)) {
        // The mask limits the rammer's warheads alone; the target's blast warheads further down
        // count whatever their mask.
        if ((warhead.mask & targetClass) == 0) continue;
        // A stack of 3 with damage 40 becomes three strikes of 40, each applied as a hit of its
        // own.
        if (droneRam)
            for (std::int32_t unit = 0; unit < warhead.count; ++unit) strikes.emplace_back(warhead.type, warhead.damage);
        if (isBlastWarhead(warhead.type)) weight = saturatingAdd(weight, saturatingMultiply(warhead.damage, warhead.count));
    }
    for (Warhead const& warhead : warheadsOf(*rules, *state, struck))
        if (isBlastWarhead(warhead.type)) weight = saturatingAdd(weight, saturatingMultiply(warhead.damage, warhead.count));

    pieces[static_cast<std::size_t>(rammer)].hasAttacked = 1;
    addEvent(BattleRecord::EventKind::Fire, rammer, target, 0, 0);
    addSummaryLine(fmt::format("{} rammed {}", pieceLabel(*this, rammer), pieceLabel(*this, target)));

    std::int64_t const selfDamage = droneRam ? kCrushingDamage : toRammer;
    // The owner's entry is an offset in percent: 20 makes the modifier 120, and a strike of 50
    // lands as 60.
    std::int64_t modifier = 100;
    if (auto const found = damageModifiers.find(pieces[static_cast<std::size_t>(rammer)].owner);
        found != damageModifiers.end())
        modifier += found->second;

    if (droneRam) {
        for (auto const& [type, damage] : strikes) {
            // Once a strike takes the target off the map, the remaining strikes and the structural
            // hit are dropped.
            if (!isOnMap(target)) break;
            applyHit(rammer, target, type, percentOfRounded(damage, modifier), 0);
        }
        if (isOnMap(target)) applyHit(rammer, target, DamageType::Normal, percentOfRounded(toTarget, modifier), 0);
    } else if (hittable) {
        // Structure and blast land as one hit: 200 and a weight of 90 at modifier 120 make 348.
        applyHit(rammer, target, DamageType::Normal, percentOfRounded(saturatingAdd(toTarget, weight), modifier), 0);
    }
    // A target that was already off the map before the ram doesn't count as a kill.
    bool const destroyedByRam = hittable && !isOnMap(target);

    if (!isOnMap(rammer)) return;
    pieces[static_cast<std::size_t>(rammer)].movementLeft = 0;
    // Credit is given before the rammer takes its own damage, so a rammer that dies of the
    // collision still gets the kill; the experience below needs it to survive.
    if (targetKind == PieceKind::Vehicle && destroyedByRam)
        if (Design const* const design = detail::designAt(*state, targetDesign))
            creditKill(rammer, rules->hullSize(*design));
    // The return damage has no attacking piece (-1) and leaves out the owner's modifier, which
    // scales just the hits on the target.
    applyDamage(-1, rammer, DamageType::SkipsAllShields, saturatingAdd(selfDamage, weight));
    if (destroyedByRam && isOnMap(rammer)) gainExperience(rammer, 10);
}

}  // namespace vastrel::game::combat
