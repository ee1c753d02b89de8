// The fire plan of a piece: its mounts in firing order, the spread of the
// mounts over the ordered candidates without wasting fire on targets that
// are already doomed, and the tests a mount and a target must pass.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/spare_rooms.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <tuple>

namespace vastrel::game::combat {
namespace {

WeaponMount const& weaponOf(Piece const& piece, MountRef const& ref) {
    std::vector<WeaponMount> const& list = ref.list == kWarheadList ? piece.warheads : piece.weapons;
    return list.at(static_cast<std::size_t>(ref.weapon));
}

bool isSeeking(WeaponMount const& weapon) noexcept {
    return weapon.component != nullptr && weapon.component->weapon.type == WeaponType::Seeking;
}

bool movesTarget(DamageType type) noexcept {
    return type == DamageType::PushesTarget || type == DamageType::PullsTarget ||
           type == DamageType::RandomTargetMovement;
}

// planned x 2 >= limit x 3, worked without overflow.
bool atOneAndAHalf(std::int64_t planned, std::int64_t limit) noexcept {
    return saturatingMultiply(planned, 2) >= saturatingMultiply(limit, 3);
}

// When the damage planned against a piece is enough: what isOverkilled
// compares, worked out once for a candidate of a plan.
struct OverkillLimit {
    std::int64_t limit = 0;
    bool oneAndAHalf = false;  // planned x 2 >= limit x 3, else planned >= limit
    bool always = false;

    [[nodiscard]] bool reachedBy(std::int64_t planned) const noexcept {
        if (always) return true;
        return oneAndAHalf ? atOneAndAHalf(planned, limit) : planned >= limit;
    }
};

OverkillLimit overkillLimitOf(Battle const& battle, std::int32_t index) {
    Piece const& piece = battle.pieces.at(static_cast<std::size_t>(index));
    switch (piece.kind) {
    case PieceKind::Vehicle:
        return OverkillLimit{saturatingAdd(battle.designStructureOf(piece.vehicle.design), piece.shields), true, false};
    case PieceKind::Planet: return OverkillLimit{saturatingAdd(piece.hitPoints, piece.shields), true, false};
    case PieceKind::UnitGroup: return OverkillLimit{battle.groupHitPoints(piece), false, false};
    case PieceKind::Seeker: return OverkillLimit{piece.seekerHitPoints, false, false};
    case PieceKind::Obstacle: break;
    }
    return OverkillLimit{0, false, true};
}

// The piece's mounts in firing order, and whether they were listed in that
// order (each weapon's counters one after another, the weapons in their
// lists' order) or had to be sorted.
bool listMounts(Piece const& piece, std::vector<MountRef>& mounts) {
    // Every plan of every piece lists its mounts: room made once, in the
    // room a plan gave back (whose entries are each written below).
    std::size_t count = 0;
    for (std::vector<WeaponMount> const* list : {&piece.weapons, &piece.warheads})
        for (WeaponMount const& weapon : *list) count += weapon.reload.size();
    mounts.resize(count);
    // Mostly listed in order already, and a stable sort leaves such a list
    // as it is: whether it is in order is seen as it is listed, and it is
    // sorted (with its buffer) only when it is not. The keys of one
    // weapon's mounts rise with the counter, so only a weapon's first is
    // compared, with the last mount listed before it (as std::is_sorted
    // compares each with the one before).
    bool inOrder = true;
    bool any = false;
    std::tuple<std::int32_t, std::int64_t, std::int32_t> last;
    MountRef* out = mounts.data();
    auto add = [&](std::vector<WeaponMount> const& list, std::uint8_t which) {
        for (std::size_t w = 0; w < list.size(); ++w) {
            auto const n = static_cast<std::int32_t>(list[w].reload.size());
            if (n == 0) continue;
            std::tuple<std::int32_t, std::int64_t, std::int32_t> const first{list[w].stackIndex, list[w].entryIndex, 0};
            if (any && first < last) inOrder = false;
            for (std::int32_t m = 0; m < n; ++m) *out++ = MountRef{which, w, m, -1};
            last = {list[w].stackIndex, list[w].entryIndex, n - 1};
            any = true;
        }
    };
    add(piece.weapons, kWeaponList);
    add(piece.warheads, kWarheadList);
    if (!inOrder) {
        auto const before = [&](MountRef const& x, MountRef const& y) {
            WeaponMount const& a = weaponOf(piece, x);
            WeaponMount const& b = weaponOf(piece, y);
            return std::tie(a.stackIndex, a.entryIndex, x.mount) < std::tie(b.stackIndex, b.entryIndex, y.mount);
        };
        std::stable_sort(mounts.begin(), mounts.end(), before);
    }
    return inOrder;
}

}  // namespace

namespace {

using SpareMountLists = detail::SpareRooms<MountRef, 8>;

}  // namespace

MountList::~MountList() { SpareMountLists::giveBack(std::move(static_cast<std::vector<MountRef>&>(*this))); }

MountList MountList::spare() {
    MountList list;
    static_cast<std::vector<MountRef>&>(list) = SpareMountLists::take();
    return list;
}

std::vector<MountRef> Battle::mountsOf(std::int32_t index) const {
    std::vector<MountRef> mounts;
    listMounts(pieces.at(static_cast<std::size_t>(index)), mounts);
    return mounts;
}

bool Battle::mountReady(std::int32_t index, MountRef const& ref) const {
    WeaponMount const& weapon = weaponOf(pieces.at(static_cast<std::size_t>(index)), ref);
    if (ref.mount < 0 || ref.mount >= usableMounts(index, weapon)) return false;
    return static_cast<std::size_t>(ref.mount) < weapon.reload.size() &&
           weapon.reload[static_cast<std::size_t>(ref.mount)] == 0;
}

bool Battle::inFiringRange(std::int32_t index, WeaponMount const& weapon, std::int32_t target) const {
    if (isSeeking(weapon)) {
        MapPoint const from = aimSquare(index);
        MapPoint const to = aimSquare(target);
        std::int64_t const dx = std::int64_t{from.x} - to.x;
        std::int64_t const dy = std::int64_t{from.y} - to.y;
        return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) <= weapon.maxRange;
    }
    return mountDamageAt(mountDamages, *rules, weapon, gapDistance(index, target)) > 0;
}

bool Battle::damageTypeActsOn(DamageType type, std::int32_t target, std::int32_t shooter) const {
    Piece const& aimed = pieces.at(static_cast<std::size_t>(target));
    Piece const& firing = pieces.at(static_cast<std::size_t>(shooter));
    int const t = damageTypeNumber(type);
    // Pushing and pulling: units push nothing, and a ship moves only ships
    // no larger than itself.
    auto sizeRule = [&] {
        if (firing.kind == PieceKind::UnitGroup) return false;
        if (firing.kind != PieceKind::Vehicle || aimed.kind != PieceKind::Vehicle) return true;
        Design const* const from = detail::designAt(*state, firing.vehicle.design);
        Design const* const to = detail::designAt(*state, aimed.vehicle.design);
        std::int32_t const fromSize = from != nullptr ? rules->hullSize(*from) : 0;
        std::int32_t const toSize = to != nullptr ? rules->hullSize(*to) : 0;
        return fromSize >= toSize;
    };
    bool const pushOrPull = type == DamageType::PushesTarget || type == DamageType::PullsTarget;
    switch (aimed.kind) {
    case PieceKind::Vehicle:
        if (pushOrPull) return sizeRule();
        return rules->damageTypeAffects(*state, aimed.vehicle, ShieldState{aimed.shields, aimed.shieldsMax, aimed.shieldKind},
                                        type);
    case PieceKind::Planet:
        if (t >= 23) return true;
        switch (type) {
        case DamageType::ShieldsOnly:
        case DamageType::OnlyEngines:
        case DamageType::OnlyBoardingParties:
        case DamageType::OnlySecurityStations:
        case DamageType::OnlyPlanetDestroyers:
        case DamageType::PushesTarget:
        case DamageType::PullsTarget:
        case DamageType::RandomTargetMovement: return aimed.shields > 0;
        case DamageType::OnlyWeapons:
        case DamageType::OnlyShieldGenerators:
        case DamageType::OnlyMasterComputers: return false;
        case DamageType::IncreaseReloadTime:
        case DamageType::DisruptReloadTime: return aimed.hasUsableWeapon != 0;
        default: return true;
        }
    case PieceKind::UnitGroup:
        if (type == DamageType::CrewConversion || t >= 23) return false;
        if (pushOrPull) return sizeRule();
        if (type == DamageType::IncreaseReloadTime || type == DamageType::DisruptReloadTime)
            return aimed.hasUsableWeapon != 0;
        return true;
    case PieceKind::Seeker:
        return type != DamageType::ShieldsOnly && type != DamageType::IncreaseReloadTime &&
               type != DamageType::DisruptReloadTime;
    case PieceKind::Obstacle: return false;
    }
    return false;
}

bool Battle::isOverkilled(std::int32_t index, std::int64_t planned) const {
    return overkillLimitOf(*this, index).reachedBy(planned);
}

std::int32_t Battle::toHitChance(std::int32_t shooter, WeaponMount const& weapon, std::int32_t target) const {
    Piece const& firing = pieces.at(static_cast<std::size_t>(shooter));
    Piece const& aimed = pieces.at(static_cast<std::size_t>(target));
    std::int64_t const offense =
        saturatingAdd(std::int64_t{firing.toHitOffense}, rules->mountedComponent(weapon.entry).toHitModifier);
    return settings.toHitChance(cornerDistance(shooter, target), clampTo32(offense), aimed.toHitDefense,
                                sensorInterference);
}

FirePlan Battle::planFire(std::int32_t attacker, bool inRangeOnly, bool keepLoads) {
    FirePlan plan;
    plan.mounts = MountList::spare();
    bool const listedInOrder = listMounts(pieces.at(static_cast<std::size_t>(attacker)), plan.mounts);
    targetLoad.resize(pieces.size(), {0, 0});
    // The seeking loads are this plan's alone: those the last plan made are
    // put back to 0 (every other one is), and the candidates' below.
    for (std::int32_t const loaded : seekingLoaded)
        if (static_cast<std::size_t>(loaded) < targetLoad.size()) targetLoad[static_cast<std::size_t>(loaded)].second = 0;
    seekingLoaded.clear();

    // Nothing below changes whether a mount is ready: asked once a mount,
    // and only when a range limit or a candidate needs it (most plans of a
    // small battle find no candidate).
    thread_local std::vector<std::uint8_t> ready;
    auto const askReady = [&] {
        ready.resize(plan.mounts.size());
        Piece const& shooter = pieces[static_cast<std::size_t>(attacker)];
        if (shooter.kind != PieceKind::Vehicle) {
            for (std::size_t m = 0; m < plan.mounts.size(); ++m) ready[m] = mountReady(attacker, plan.mounts[m]) ? 1 : 0;
            return;
        }
        // mountReady of a ship or base, its design looked up once for all
        // its mounts: one instance of an entry that works (usableMounts),
        // the first, and loaded.
        Design const* const design = detail::designAt(*state, shooter.vehicle.design);
        ComponentDamage const& damage = shooter.vehicle.component_damage;
        auto const usable = [&](WeaponMount const& weapon) {
            if (design == nullptr || weapon.reload.empty() || weapon.reload[0] != 0 || weapon.entryIndex < 0) return false;
            auto const entry = static_cast<std::size_t>(weapon.entryIndex);
            // A mount built for the vehicle knows its entry is in the design,
            // and the entry's structure (as usableMounts reads it).
            if (weapon.structure >= 0) return entry >= damage.size() || damage[entry] < weapon.structure;
            return entry < design->entries.size() &&
                   (entry >= damage.size() || damage[entry] < rules->entryStructure(design->entries[entry]));
        };
        if (listedInOrder) {
            // Each weapon's counters one after another: only the first of
            // them may be ready.
            std::fill(ready.begin(), ready.end(), std::uint8_t{0});
            std::size_t at = 0;
            for (std::vector<WeaponMount> const* list : {&shooter.weapons, &shooter.warheads}) {
                for (WeaponMount const& weapon : *list) {
                    if (weapon.reload.empty()) continue;
                    ready[at] = usable(weapon) ? 1 : 0;
                    at += weapon.reload.size();
                }
            }
            return;
        }
        for (std::size_t m = 0; m < plan.mounts.size(); ++m) {
            MountRef const& ref = plan.mounts[m];
            ready[m] = ref.mount == 0 && usable(weaponOf(shooter, ref)) ? 1 : 0;
        }
    };

    Piece const& piece = pieces[static_cast<std::size_t>(attacker)];
    std::int32_t maxGap = -1;
    if (inRangeOnly) {
        askReady();
        maxGap = 0;
        for (std::size_t m = 0; m < plan.mounts.size(); ++m) {
            if (ready[m] != 0) maxGap = std::max(maxGap, weaponOf(piece, plan.mounts[m]).range);
        }
    }
    plan.candidates = orderedTargets(attacker, strategyInForce(attacker), maxGap, 0);
    if (plan.candidates.empty()) return plan;
    if (!inRangeOnly) askReady();
    if (keepLoads) {
        plan.candidates.forEachPiece([&](std::int32_t candidate) { targetLoad[static_cast<std::size_t>(candidate)].second = 0; });
    } else {
        plan.candidates.forEachPiece([&](std::int32_t candidate) { targetLoad[static_cast<std::size_t>(candidate)] = {0, 0}; });
    }
    plan.primaryTarget = plan.candidates.front();

    auto fits = [&](WeaponMount const& weapon, std::int32_t candidate) {
        if ((targetBit(candidate) & weapon.targetMask) == 0) return false;
        if (!damageTypeActsOn(weapon.damageType, candidate, attacker)) return false;
        return !inRangeOnly || gapDistance(attacker, candidate) <= weapon.range;
    };

    Piece const& shooter = pieces[static_cast<std::size_t>(attacker)];
    if (shooter.kind == PieceKind::UnitGroup && shooter.vehicleType == VehicleType::Fighter) {
        // A fighter group flies at one target: the first its first ready
        // mount can take.
        std::int32_t chosen = -1;
        for (std::size_t m = 0; m < plan.mounts.size(); ++m) {
            if (ready[m] == 0) continue;
            WeaponMount const& weapon = weaponOf(shooter, plan.mounts[m]);
            for (std::size_t c = 0; c < plan.candidates.size() && chosen < 0; ++c) {
                if (fits(weapon, plan.candidates[c])) chosen = plan.candidates[c];
            }
            if (chosen >= 0) break;
        }
        for (MountRef& ref : plan.mounts) ref.target = chosen;
        return plan;
    }

    std::size_t const engage = std::min(static_cast<std::size_t>(std::max(shooter.targetsPerRound, 1)),
                                        plan.candidates.size());
    std::size_t const passes = engage >= 3 ? engage : 2;
    // Planning changes no piece, only the loads: what fits asks of a
    // candidate (its kind bit, its gap, and which damage types act on it)
    // and its overkill limit are the same for every mount and every pass,
    // and are worked out once.
    struct Engaged {
        std::int32_t piece = -1;
        TargetKinds bit = 0;
        std::int32_t gap = 0;
        bool limitKnown = false;
        OverkillLimit limit;
        std::uint64_t typesAsked = 0;  // by damageTypeNumber
        std::uint64_t typesActing = 0;
    };
    thread_local std::vector<Engaged> engaged;
    engaged.assign(engage, Engaged{});
    for (std::size_t c = 0; c < engage; ++c) {
        Engaged& at = engaged[c];
        at.piece = plan.candidates[c];
        at.bit = targetBit(at.piece);
        at.gap = gapDistance(attacker, at.piece);
    }
    auto const actsOn = [&](DamageType type, Engaged& at) {
        auto const number = static_cast<unsigned>(damageTypeNumber(type));
        if (number >= 64) return damageTypeActsOn(type, at.piece, attacker);
        std::uint64_t const bit = std::uint64_t{1} << number;
        if ((at.typesAsked & bit) == 0) {
            at.typesAsked |= bit;
            if (damageTypeActsOn(type, at.piece, attacker)) at.typesActing |= bit;
        }
        return (at.typesActing & bit) != 0;
    };
    // The ready mounts still without a target, in firing order: none left,
    // no pass aims any, and a pass walks only these.
    thread_local std::vector<std::uint32_t> open;
    open.clear();
    for (std::size_t m = 0; m < plan.mounts.size(); ++m)
        if (ready[m] != 0) open.push_back(static_cast<std::uint32_t>(m));
    for (std::size_t pass = 0; pass < passes && !open.empty(); ++pass) {
        for (std::size_t c = 0; c < engage && !open.empty(); ++c) {
            Engaged& at = engaged[c];
            std::int32_t const candidate = at.piece;
            auto& load = targetLoad[static_cast<std::size_t>(candidate)];
            for (std::size_t o = 0; o < open.size();) {
                MountRef& ref = plan.mounts[open[o]];
                WeaponMount const& weapon = weaponOf(shooter, ref);
                // A mount the candidate does not fit, or that would waste its
                // fire on a target already planned dead, stays open.
                if ((at.bit & weapon.targetMask) == 0 || (inRangeOnly && at.gap > weapon.range) ||
                    !actsOn(weapon.damageType, at)) {
                    ++o;
                    continue;
                }
                bool const seeking = isSeeking(weapon);
                if (!at.limitKnown) {
                    at.limit = overkillLimitOf(*this, candidate);
                    at.limitKnown = true;
                }
                if (at.limit.reachedBy(seeking ? load.second : load.first)) {
                    ++o;
                    continue;
                }
                ref.target = candidate;
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(o));
                std::int64_t const damage = mountDamageAt(mountDamages, *rules, weapon, at.gap);
                load.first = saturatingAdd(load.first, damage);
                if (seeking) {
                    load.second = saturatingAdd(load.second, damage);
                    seekingLoaded.push_back(candidate);
                }
                // One mount that moves the target per candidate and pass.
                if (movesTarget(weapon.damageType)) break;
            }
        }
    }
    return plan;
}

}  // namespace vastrel::game::combat
