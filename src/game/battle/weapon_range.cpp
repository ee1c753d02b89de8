// Where a piece fights from under the four weapon ranges: the danger it
// would be in on each cell, the damage its ready weapons could deal from
// each cell, and the searches over the map's interior that weigh the two.
// Exact ties are broken with the side's own generator.

#include "game/battle/battle.h"
#include "game/battle/threat_map.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace vastrel::game::combat {
namespace {

constexpr std::int32_t kDangerWindow = 10;

std::size_t cellIndex(std::int32_t x, std::int32_t y) noexcept { return static_cast<std::size_t>(y * kMapWidth + x); }

std::int64_t chebyshev(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) noexcept {
    return std::max(std::llabs(ax - bx), std::llabs(ay - by));
}

std::int32_t sign(std::int32_t value) noexcept { return (value > 0) - (value < 0); }

// Adds the value to every cell at Chebyshev distance k from (cx, cy), the
// square's sides kept on the map, no cell twice.
void addRing(CellMap& map, std::int32_t cx, std::int32_t cy, std::int32_t k, std::int64_t value) {
    if (k == 0) {
        map[cellIndex(cx, cy)] = saturatingAdd(map[cellIndex(cx, cy)], value);
        return;
    }
    std::int32_t const x0 = std::max(cx - k, 0);
    std::int32_t const x1 = std::min(cx + k, kLastColumn);
    std::int32_t const y0 = std::max(cy - k, 0);
    std::int32_t const y1 = std::min(cy + k, kLastRow);
    auto add = [&](std::int32_t x, std::int32_t y) {
        std::int64_t& cell = map[cellIndex(x, y)];
        cell = saturatingAdd(cell, value);
    };
    for (std::int32_t x = x0; x <= x1; ++x) add(x, y0);
    if (y1 != y0)
        for (std::int32_t x = x0; x <= x1; ++x) add(x, y1);
    for (std::int32_t y = y0 + 1; y < y1; ++y) {
        add(x0, y);
        if (x1 != x0) add(x1, y);
    }
}

enum class Ties : std::uint8_t { First, OneInTen, OneBit };

// Larger is better, compared in order.
using Key = std::array<std::int64_t, 3>;

// Cells a search looks at, bounds inclusive. A search whose key is none
// outside a box may scan just that box: cells with no key draw no tie, so
// the result and the draws stay those of the whole scan.
struct CellBox {
    std::int32_t x0 = 1;
    std::int32_t x1 = kLastColumn - 1;
    std::int32_t y0 = 1;
    std::int32_t y1 = kLastRow - 1;
};

constexpr CellBox kInterior{};

CellBox withinInterior(CellBox box) noexcept {
    return CellBox{std::max(box.x0, kInterior.x0), std::min(box.x1, kInterior.x1), std::max(box.y0, kInterior.y0),
                   std::min(box.y1, kInterior.y1)};
}

// The cells where the map is above zero, as a box (empty when none is).
CellBox positiveCells(CellMap const& map) {
    CellBox box{kMapWidth, -1, kMapHeight, -1};
    for (std::int32_t y = 0; y <= kLastRow; ++y)
        for (std::int32_t x = 0; x <= kLastColumn; ++x)
            if (map[cellIndex(x, y)] > 0) {
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, y);
                box.y1 = std::max(box.y1, y);
            }
    return withinInterior(box);
}

// The cells at most `radius` from a square.
CellBox around(std::int32_t x, std::int32_t y, std::int64_t radius) noexcept {
    std::int64_t const r = std::clamp<std::int64_t>(radius, 0, kMapWidth + kMapHeight);
    auto const bound = [](std::int64_t value) { return static_cast<std::int32_t>(value); };
    return withinInterior(CellBox{bound(x - r), bound(x + r), bound(y - r), bound(y + r)});
}

// The best free interior cell by its key (none when keyOf gives none for
// all), scanning x outer and y inner over the box.
template <typename KeyOf>
MapPoint bestInteriorCell(Battle const& battle, KeyOf keyOf, Ties ties, Random& random, CellBox box = kInterior) {
    MapPoint best{-1, -1};
    Key bestKey{};
    std::vector<std::int32_t> const& grid = battle.grid;
    for (std::int32_t x = box.x0; x <= box.x1; ++x) {
        for (std::int32_t y = box.y0; y <= box.y1; ++y) {
            if (grid[cellIndex(x, y)] != kFreeCell) continue;
            std::optional<Key> const key = keyOf(x, y);
            if (!key) continue;
            if (best.x < 0 || *key > bestKey) {
                best = MapPoint{x, y};
                bestKey = *key;
                continue;
            }
            if (*key != bestKey) continue;
            bool replace = false;
            if (ties == Ties::OneInTen) replace = random.below(10) == 0;
            if (ties == Ties::OneBit) replace = (random.next() & 1U) == 0;
            if (replace) best = MapPoint{x, y};
        }
    }
    return best;
}

}  // namespace

CellMap Battle::dangerMap(std::int32_t index) const {
    CellMap danger = threat;
    danger.resize(static_cast<std::size_t>(kMapCells), 0);
    Piece const& target = pieces.at(static_cast<std::size_t>(index));
    for (Piece const& seeker : pieces) {
        if (seeker.alive == 0 || seeker.kind != PieceKind::Seeker || seeker.seekTarget != index ||
            !state->hostileEitherWay(seeker.owner, target.owner))
            continue;
        auto damageAt = [&](std::int32_t range) { return rules->weaponDamageAtRange(seeker.seekerMount.entry, range); };
        std::int32_t reach = 1;
        for (std::int32_t k = 1; k <= 20; ++k)
            if (damageAt(k) >= 1) reach = k + 1;
        std::int32_t const cx = std::clamp(seeker.x, 0, kLastColumn);
        std::int32_t const cy = std::clamp(seeker.y, 0, kLastRow);
        for (std::int32_t k = 0; k < reach; ++k) {
            std::int32_t const damage = damageAt(std::max(k, 1));
            if (damage > 0) addRing(danger, cx, cy, k, damage);
        }
    }
    return danger;
}

CellMap Battle::fireMap(std::int32_t index, FirePlan const& plan) const {
    CellMap pointDefense(static_cast<std::size_t>(kMapCells), 0);
    CellMap others(static_cast<std::size_t>(kMapCells), 0);
    bool othersReach = false;
    Piece const& shooter = pieces.at(static_cast<std::size_t>(index));
    bool const smallCraft = shooter.kind == PieceKind::UnitGroup &&
                            (shooter.vehicleType == VehicleType::Fighter || shooter.vehicleType == VehicleType::Satellite);
    bool const fighters = shooter.kind == PieceKind::UnitGroup && shooter.vehicleType == VehicleType::Fighter;
    for (MountRef const& ref : plan.mounts) {
        std::int32_t const target = ref.target;
        if (target < 0 || static_cast<std::size_t>(target) >= pieces.size()) continue;
        std::vector<WeaponMount> const& list = ref.list == kWarheadList ? shooter.warheads : shooter.weapons;
        if (ref.weapon >= list.size()) continue;
        WeaponMount const& weapon = list[static_cast<std::size_t>(ref.weapon)];
        if (!mountReady(index, ref)) continue;
        if (weapon.damageType == DamageType::PushesTarget || weapon.damageType == DamageType::PullsTarget ||
            weapon.damageType == DamageType::RandomTargetMovement)
            continue;

        Piece const& aimed = pieces[static_cast<std::size_t>(target)];
        std::int64_t threshold = 0;
        if (!smallCraft && aimed.kind == PieceKind::Vehicle) {
            std::int64_t regeneration =
                rules->vehicleAbilitySum(*state, aimed.vehicle, AbilityType::ShieldRegeneration);
            std::int64_t hullArmor = 0;
            if (Design const* const design = detail::designAt(*state, aimed.vehicle.design)) {
                regeneration = saturatingAdd(regeneration, rules->hullAbilitySum(*design, AbilityType::ShieldRegeneration));
                hullArmor = maxAbility(rules->abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull)),
                                       AbilityType::EmissiveArmor);
            }
            if (regeneration >= aimed.shields)
                threshold = std::max(rules->vehicleAbilityMax(*state, aimed.vehicle, AbilityType::EmissiveArmor), hullArmor);
        }
        std::int64_t const shots = fighters ? fighterShots(index, weapon) : 1;
        bool const isPointDefense =
            weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense;
        CellMap& map = isPointDefense ? pointDefense : others;
        std::int32_t const cx = std::clamp(aimed.x, 0, kLastColumn);
        std::int32_t const cy = std::clamp(aimed.y, 0, kLastRow);
        std::int32_t const range = rules->weaponRange(weapon.entry);
        for (std::int32_t i = 1; i <= range; ++i) {
            std::int64_t damage = rules->weaponDamageAtRange(weapon.entry, i);
            if (weapon.damageType == DamageType::ShieldsOnly || weapon.damageType == DamageType::OnlyEngines ||
                weapon.damageType == DamageType::OnlyMasterComputers)
                damage = (damage + 2) / 5;
            std::int64_t const value = damage < threshold ? 0 : saturatingMultiply(shots, damage);
            if (value == 0) continue;
            addRing(map, cx, cy, i, value);
            if (!isPointDefense && value > 0) othersReach = true;
        }
    }
    return othersReach ? others : pointDefense;
}

MapPoint Battle::weaponRangeSquare(std::int32_t index, MovementStrategy strategy, std::int32_t primary,
                                   std::int32_t last, FirePlan const& plan) {
    EmpireId const owner = pieces.at(static_cast<std::size_t>(index)).owner;
    if (threatSide != owner) computeThreatMap(*this, owner);
    CellMap const danger = dangerMap(index);
    CellMap const fire = fireMap(index, plan);
    CellBox const firing = positiveCells(fire);
    Piece const& mover = pieces[static_cast<std::size_t>(index)];
    bool const drones = mover.kind == PieceKind::UnitGroup && mover.vehicleType == VehicleType::Drone;
    Random& dice = sideRandom.at({owner, drones});

    MapPoint const own{mover.x, mover.y};
    MapPoint const none{-1, -1};
    auto const fireAt = [&](std::int32_t x, std::int32_t y) { return fire[cellIndex(x, y)]; };
    auto const dangerAt = [&](std::int32_t x, std::int32_t y) { return danger[cellIndex(x, y)]; };
    auto const fromMover = [&](std::int32_t x, std::int32_t y) { return chebyshev(mover.x, mover.y, x, y); };
    auto const fromPiece = [&](std::int32_t piece, std::int32_t x, std::int32_t y) -> std::int64_t {
        if (piece < 0) return 0;
        Piece const& other = pieces[static_cast<std::size_t>(piece)];
        return chebyshev(other.x, other.y, x, y);
    };
    auto const dangerNearby = [&] {
        for (std::int32_t x = std::max(mover.x - kDangerWindow, 0); x <= std::min(mover.x + kDangerWindow, kLastColumn);
             ++x)
            for (std::int32_t y = std::max(mover.y - kDangerWindow, 0); y <= std::min(mover.y + kDangerWindow, kLastRow);
                 ++y)
                if (dangerAt(x, y) > 0) return true;
        return false;
    };
    std::int64_t const reach = std::max(mover.movementLeft, 0);

    auto const fallback = [&]() -> MapPoint {
        if (primary < 0 && dangerNearby()) return own;
        MapPoint const found = bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                std::int64_t const away = primary < 0 ? -fromMover(x, y) : fromPiece(primary, x, y);
                return Key{-dangerAt(x, y), away, 0};
            },
            Ties::OneInTen, dice);
        return found.x < 0 ? own : found;
    };

    auto const optimal = [&](std::int32_t target) -> MapPoint {
        MapPoint const safe = bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                if (dangerAt(x, y) != 0 || fireAt(x, y) <= 0) return std::nullopt;
                return Key{fireAt(x, y), -fromPiece(target, x, y), 0};
            },
            Ties::OneInTen, dice, firing);
        if (safe.x >= 0) return safe;
        auto const ratio = [&](std::int32_t x, std::int32_t y) {
            return saturatingMultiply(dangerAt(x, y), 1000) / fireAt(x, y);
        };
        MapPoint const weighed = bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                if (fireAt(x, y) <= 0) return std::nullopt;
                return Key{-ratio(x, y), -fromPiece(target, x, y), 0};
            },
            Ties::OneInTen, dice, firing);
        if (weighed.x < 0) return fallback();
        if (ratio(weighed.x, weighed.y) < 9999) return weighed;
        // Everything it can reach is deadly: hit hardest, risk least, crowd least.
        CellMap crowd(static_cast<std::size_t>(kMapCells), 0);
        for (Piece const& piece : pieces)
            if (piece.alive != 0 && piece.owner == owner && piece.x >= 0 && piece.x <= kLastColumn && piece.y >= 0 &&
                piece.y <= kLastRow)
                ++crowd[cellIndex(piece.x, piece.y)];
        return bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                if (fireAt(x, y) <= 0) return std::nullopt;
                return Key{fireAt(x, y), -dangerAt(x, y), -crowd[cellIndex(x, y)]};
            },
            Ties::OneInTen, dice, firing);
    };

    switch (strategy) {
    case MovementStrategy::MaximumWeaponsRange: {
        if (primary < 0) return dangerNearby() ? own : none;
        std::vector<MountRef> const mounts = mountsOf(index);
        bool const ready = std::any_of(mounts.begin(), mounts.end(), [&](MountRef const& ref) {
            return mountReady(index, ref);
        });
        if (ready && fireAt(std::clamp(mover.x, 0, kLastColumn), std::clamp(mover.y, 0, kLastRow)) < 1) {
            MapPoint const near = bestInteriorCell(
                *this,
                [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                    if (fireAt(x, y) <= 0 || fromMover(x, y) > reach) return std::nullopt;
                    return Key{fromPiece(primary, x, y), 0, 0};
                },
                Ties::First, dice, firing);
            if (near.x >= 0) return near;
            MapPoint const far = bestInteriorCell(
                *this,
                [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                    if (fireAt(x, y) <= 0) return std::nullopt;
                    return Key{fromPiece(primary, x, y), -fromMover(x, y), 0};
                },
                Ties::OneBit, dice, firing);
            return far.x >= 0 ? far : fallback();
        }
        // Stand off just beyond what the target can reach this round.
        std::int64_t targetRange = 0;
        Piece const& aimed = pieces[static_cast<std::size_t>(primary)];
        for (std::vector<WeaponMount> const* list : {&aimed.weapons, &aimed.warheads})
            for (WeaponMount const& weapon : *list)
                if (usableMounts(primary, weapon) > 0)
                    targetRange = std::max<std::int64_t>(targetRange, rules->weaponRange(weapon.entry));
        std::int64_t const standOff = targetRange + combatSpeedOf(primary) + 2;
        MapPoint const calm = bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                if (fromPiece(primary, x, y) != standOff || fromMover(x, y) > reach) return std::nullopt;
                return Key{-dangerAt(x, y), 0, 0};
            },
            Ties::First, dice, around(aimed.x, aimed.y, standOff));
        if (calm.x >= 0) return calm;
        return bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                if (fromPiece(primary, x, y) != standOff) return std::nullopt;
                return Key{-fromMover(x, y), 0, 0};
            },
            Ties::First, dice, around(aimed.x, aimed.y, standOff));
    }
    case MovementStrategy::OptimalWeaponsRange: return optimal(primary);
    case MovementStrategy::ShortWeaponsRange: {
        MapPoint const found = bestInteriorCell(
            *this,
            [&](std::int32_t x, std::int32_t y) -> std::optional<Key> {
                if (fireAt(x, y) <= 0) return std::nullopt;
                return Key{fireAt(x, y), -dangerAt(x, y), 0};
            },
            Ties::OneInTen, dice, firing);
        return found.x >= 0 ? found : fallback();
    }
    case MovementStrategy::PointBlank: {
        std::int32_t const target = last >= 0 ? last : primary;
        if (target < 0) return optimal(primary);
        Piece const& aimed = pieces[static_cast<std::size_t>(target)];
        return MapPoint{aimed.x + sign(mover.x - aimed.x), aimed.y + sign(mover.y - aimed.y)};
    }
    default: return none;
    }
}

}  // namespace vastrel::game::combat
