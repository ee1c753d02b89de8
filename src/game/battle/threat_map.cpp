// The threat map. Rings of equal distance are added to a table of
// differences (a rectangle is four corner entries, a ring a rectangle less
// the one inside it) and summed once at the end, so a piece costs the
// same whatever the reach of its weapons.

#include "game/battle/threat_map.h"

#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/detail/entry_structure.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vastrel::game::combat {
namespace {

constexpr std::int64_t kStandingMark = 30;
constexpr std::int32_t kLongestRange = 20;

// One row and one column more than the map, for the corners past its edge.
constexpr std::int32_t kDiffWidth = kMapWidth + 1;
constexpr std::int32_t kDiffCells = kDiffWidth * (kMapHeight + 1);

constexpr std::int32_t clampTo(std::int32_t value, std::int32_t high) noexcept {
    return value < 0 ? 0 : value > high ? high : value;
}

class ThreatDifferences {
public:
    ThreatDifferences() { cells_.fill(0); }

    // Zero again, whole, when the last map was left unfinished (an error
    // thrown while it was laid).
    void begin() {
        if (open_) {
            cells_.fill(0);
            rows_ = 0;
        }
        open_ = true;
    }

    // Every cell of x0..x1, y0..y1 (inside the map) gets `value`.
    void addRectangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int64_t value) {
        if (x0 > x1 || y0 > y1) return;
        markRows(y0, y1 + 1);
        addCorners(x0, y0, x1, y1, value);
    }

    // The rings of a piece at (cx, cy), profile[d] on the cells at distance
    // d, each cut off by the map's edges.
    //
    // The rings the edges leave whole, out to distance `whole`, are the
    // squares S(k) of radius k with profile[k] - profile[k + 1] each, and
    // S(whole) with profile[whole]: ring d is S(d) less S(d - 1), and so a
    // square's corners take the difference of two rings' values at once.
    void addRings(std::int32_t cx, std::int32_t cy, std::span<std::int64_t const> profile) {
        if (profile.empty()) return;
        auto const widest = static_cast<std::int32_t>(profile.size()) - 1;
        markRows(clampTo(cy - widest, kLastRow), clampTo(cy + widest, kLastRow) + 1);
        std::int32_t const whole = std::min({widest, cx, cy, kLastColumn - cx, kLastRow - cy});
        std::int64_t const* const by = profile.data();
        // The four corners of S(k) step out diagonally as k grows: each moves
        // by a fixed stride, rather than its place being worked out anew.
        std::int64_t* const centre = cells_.data() + index(cx, cy);
        std::int64_t* topLeft = centre;
        std::int64_t* topRight = centre + 1;
        std::int64_t* bottomLeft = centre + kDiffWidth;
        std::int64_t* bottomRight = centre + kDiffWidth + 1;
        for (std::int32_t k = 0; k < whole; ++k) {
            std::int64_t const value = by[k] - by[k + 1];
            if (value != 0) {
                *topLeft += value;
                *topRight -= value;
                *bottomLeft -= value;
                *bottomRight += value;
            }
            topLeft -= kDiffWidth + 1;
            topRight -= kDiffWidth - 1;
            bottomLeft += kDiffWidth - 1;
            bottomRight += kDiffWidth + 1;
        }
        if (by[whole] != 0) addCorners(cx - whole, cy - whole, cx + whole, cy + whole, by[whole]);
        for (std::size_t j = static_cast<std::size_t>(whole) + 1; j < profile.size(); ++j) {
            std::int64_t const value = profile[j];
            if (value == 0) continue;
            auto const d = static_cast<std::int32_t>(j);
            std::int32_t const x0 = clampTo(cx - d, kLastColumn);
            std::int32_t const y0 = clampTo(cy - d, kLastRow);
            std::int32_t const x1 = clampTo(cx + d, kLastColumn);
            std::int32_t const y1 = clampTo(cy + d, kLastRow);
            // The border: the square less the one inside it.
            addCorners(x0, y0, x1, y1, value);
            if (x0 + 1 <= x1 - 1 && y0 + 1 <= y1 - 1) addCorners(x0 + 1, y0 + 1, x1 - 1, y1 - 1, -value);
        }
    }

    // Sums the table into the map and leaves it all zero again: a map is
    // made for every side turn of every battle, and the table is kept
    // between them rather than cleared whole each time. Each row's entries
    // go into the running sums of the columns (one add a cell, side by
    // side), and the map's row is those sums added up along it. A row with
    // no entry leaves the sums as they were, and so repeats the row above.
    void sumInto(std::vector<std::int64_t>& threat) {
        // Every cell is written below.
        threat.resize(static_cast<std::size_t>(kMapCells));
        std::int64_t* const out = threat.data();
        std::array<std::int64_t, kMapWidth> columns{};
        for (std::int32_t y = 0; y < kMapHeight; ++y) {
            std::int64_t* const row = out + static_cast<std::size_t>(y) * kMapWidth;
            if ((rows_ >> y & 1U) == 0) {
                if (y == 0)
                    std::fill(row, row + kMapWidth, 0);
                else
                    std::copy(row - kMapWidth, row, row);
                continue;
            }
            std::int64_t* const entries = cells_.data() + index(0, y);
            // Vectorised, and unrolled so that the loop's own steps are few
            // beside the adds.
#pragma GCC unroll 4
            for (std::size_t x = 0; x < static_cast<std::size_t>(kMapWidth); ++x) {
                columns[x] += entries[x];
                entries[x] = 0;
            }
            // Past the last column: it only cancels cells off the map.
            entries[kMapWidth] = 0;
            std::int64_t sum = 0;
#pragma GCC unroll 8
            for (std::size_t x = 0; x < static_cast<std::size_t>(kMapWidth); ++x) {
                sum += columns[x];
                row[x] = sum;
            }
        }
        // Past the last row, likewise.
        if ((rows_ >> kMapHeight & 1U) != 0)
            for (std::int32_t x = 0; x <= kMapWidth; ++x) cells_[index(x, kMapHeight)] = 0;
        rows_ = 0;
        open_ = false;
    }

private:
    static_assert(kMapHeight + 1 <= 64, "a bit for every row of the table");

    // Rows first..last (at most the row past the map's last) may hold entries.
    void markRows(std::int32_t first, std::int32_t last) noexcept {
        std::uint64_t const upTo = last >= 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << last) - 1;
        rows_ |= upTo & ~((std::uint64_t{1} << first) - 1);
    }
    void addCorners(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int64_t value) noexcept {
        cells_[index(x0, y0)] += value;
        cells_[index(x1 + 1, y0)] -= value;
        cells_[index(x0, y1 + 1)] -= value;
        cells_[index(x1 + 1, y1 + 1)] += value;
    }
    static constexpr std::size_t index(std::int32_t x, std::int32_t y) noexcept {
        return static_cast<std::size_t>(y * kDiffWidth + x);
    }
    std::array<std::int64_t, kDiffCells> cells_;
    std::uint64_t rows_ = 0;  // a bit for every row that may hold an entry
    bool open_ = false;
};

// The speed, combat movement and boarding attack of the piece's vehicle:
// the latter two walk its carriers, the first is kept by the battle too, and
// all three read of the vehicle only what its memo holds (and the speed,
// whether any supply is left).
Battle::ThreatFigureMemo const& threatFigures(Battle const& battle, std::int32_t index) {
    Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
    Vehicle const& vehicle = piece.vehicle;
    auto const slot = static_cast<std::size_t>(index);
    if (battle.threatFigures.size() <= slot) battle.threatFigures.resize(battle.pieces.size());
    Battle::ThreatFigureMemo& memo = battle.threatFigures[slot];
    bool const outOfSupply = vehicle.supply <= 0;
    if (!memo.of.holdsStamped(*battle.rules, *battle.state, vehicle, piece.damageStamp,
                               Battle::ThreatFigureMemo::kReads) ||
        memo.outOfSupply != outOfSupply) {
        std::int32_t const speed = battle.vehicleSpeedOf(index);
        std::int64_t const movement =
            battle.rules->vehicleAbilityMax(*battle.state, vehicle, AbilityType::CombatMovement);
        std::int64_t const boarding =
            battle.rules->vehicleAbilitySum(*battle.state, vehicle, AbilityType::BoardingAttack);
        memo.of.takeStamped(vehicle, piece.damageStamp);
        memo.outOfSupply = outOfSupply;
        memo.speed = speed;
        memo.combatMovement = movement;
        memo.boarding = boarding;
    }
    return memo;
}

// How far the piece may move before it fires, as the enemy sees it.
std::int32_t reachOf(Battle const& battle, std::int32_t index, Battle::ThreatFigureMemo const& figures) {
    Piece const& piece = battle.pieces[static_cast<std::size_t>(index)];
    if (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::UnitGroup) return 0;
    if (piece.vehicleType == VehicleType::Satellite) return 0;
    std::int32_t const speed = figures.speed;
    if (piece.vehicleType == VehicleType::Base && speed <= 0) return 0;
    std::int64_t reach = figures.combatMovement;
    if (speed > 0) reach += (std::int64_t{speed} + 1) / 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(reach, 0, kMapWidth));
}

// Battle::usableMounts of one vehicle's mounts, with its design looked up
// once for them all: a map asks it of every mount of every hostile ship.
struct VehicleMounts {
    // Made in place in an optional: a constructor, as not every compiler
    // builds an aggregate from parentheses.
    VehicleMounts(Rules const& rules, Design const* design, ComponentDamage const& damage) noexcept
        : rules(rules), design(design), damage(damage) {}

    Rules const& rules;
    Design const* design;
    ComponentDamage const& damage;

    [[nodiscard]] std::int64_t usable(WeaponMount const& weapon) const noexcept {
        if (weapon.entryIndex < 0 || design == nullptr) return 0;
        auto const entry = static_cast<std::size_t>(weapon.entryIndex);
        if (entry >= design->entries.size()) return 0;
        return entry >= damage.size() || damage[entry] < game::detail::tableEntryStructure(rules, design->entries[entry]) ? 1 : 0;
    }
};

// What one weapon adds to a profile: `ready` mounts of its table out to its
// range, the damage at range 1 out to the reach. Two weapons of one entry
// and range add what one with the mounts of both would: the products
// distribute over the sum, even where they wrap.
struct PendingThreat {
    DesignEntry const* entry = nullptr;
    std::array<std::int64_t, kWeaponTableRange + 1> const* damage = nullptr;
    std::int32_t range = 0;
    std::int64_t ready = 0;
};

// The profile's entries past `used` are 0; `used` is raised to what the
// weapon reaches.
void layThreat(std::vector<std::int64_t>& profile, std::size_t& used, PendingThreat const& weapon,
               std::int32_t reach) {
    std::int32_t const range = weapon.range;
    std::int64_t const ready = weapon.ready;
    std::size_t const length = static_cast<std::size_t>(range + reach + 1);
    if (profile.size() < length) profile.resize(length, 0);
    used = std::max(used, length);
    // Out to the reach, the damage at range 1; then range by range.
    std::int64_t* const by = profile.data();
    std::int64_t const* const damage = weapon.damage->data();
    std::int64_t const nearest = ready * damage[1];
    for (std::int32_t i = 0; i <= reach; ++i) by[i] += nearest;
    std::int64_t* const past = by + reach;
    for (std::int32_t r = 1; r <= range; ++r) past[r] += ready * damage[r];
}

// How many mounts of the weapon count toward the threat: 0 for one that
// does not. Written into the walk over a piece's weapons: a map asks it of
// every weapon of every hostile piece.
[[gnu::always_inline]] inline std::int64_t readyMounts(Battle const& battle, Piece const& piece, std::int32_t index,
                                                       WeaponMount const& weapon, VehicleMounts const* vehicle) {
    if (weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense) return 0;
    if (piece.kind == PieceKind::Vehicle && (weapon.targetMask & kTargetShips) == 0) return 0;
    // Only a mount that has reloaded counts, the first of them onwards: with
    // none, how many can fire need not be asked.
    std::int32_t const* const reload = weapon.reload.data();
    auto const mounts = static_cast<std::int64_t>(weapon.reload.size());
    std::int64_t first = 0;
    while (first < mounts && reload[first] != 0) ++first;
    if (first == mounts) return 0;
    std::int64_t const usable = vehicle != nullptr ? vehicle->usable(weapon) : battle.usableMounts(index, weapon);
    std::int64_t ready = 0;
    std::int64_t const last = std::min(usable, mounts);
    for (std::int64_t i = first; i < last; ++i) ready += reload[i] == 0 ? 1 : 0;
    if (piece.kind == PieceKind::UnitGroup && piece.vehicleType == VehicleType::Fighter)
        ready *= battle.fighterShots(index, weapon);
    return ready;
}

// Adds what the weapons of both lists threaten by distance (index 0 the
// piece's own corner) when the piece can move `reach` squares first, to
// the profile's first `used` entries and the 0s after them (raising
// `used`). Weapons of one entry and range in a row are laid as one.
void addThreats(Battle const& battle, std::vector<std::int64_t>& profile, std::size_t& used, std::int32_t index,
                std::span<WeaponMount const> weapons, std::span<WeaponMount const> warheads, std::int32_t reach,
                WeaponDamageTables& tables, VehicleMounts const* vehicle) {
    Piece const& piece = battle.pieces.at(static_cast<std::size_t>(index));
    reach = std::max(reach, 0);
    PendingThreat pending;
    auto const add = [&](WeaponMount const& weapon) __attribute__((always_inline)) {
        std::int64_t const ready = readyMounts(battle, piece, index, weapon, vehicle);
        if (ready <= 0) return;
        std::int32_t const range = std::clamp(weapon.range, 0, kLongestRange);
        if (pending.entry != nullptr && pending.range == range && *pending.entry == weapon.entry) {
            pending.ready += ready;
            return;
        }
        // Laid before the tables are asked again, which may move the last.
        if (pending.entry != nullptr) layThreat(profile, used, pending, reach);
        pending = PendingThreat{&weapon.entry, &tables.of(*battle.rules, weapon.entry).damage, range, ready};
    };
    for (WeaponMount const& weapon : weapons) add(weapon);
    for (WeaponMount const& weapon : warheads) add(weapon);
    if (pending.entry != nullptr) layThreat(profile, used, pending, reach);
}

bool isThreatSource(Piece const& piece, EmpireId side, detail::HostileTo& hostile) {
    if (piece.alive == 0) return false;
    if (piece.kind == PieceKind::Obstacle) return true;
    return piece.owner.isSome() && piece.owner != side && hostile(piece.owner);
}

}  // namespace

void addWeaponThreat(Battle const& battle, std::vector<std::int64_t>& profile, std::int32_t index,
                     WeaponMount const& weapon, std::int32_t reach) {
    std::size_t used = profile.size();
    addThreats(battle, profile, used, index, std::span<WeaponMount const>(&weapon, 1), {}, reach,
               battle.weaponDamageTables, nullptr);
}

void planThreatMap(Battle& battle, EmpireId side) {
    battle.threatStamp = 0;
    battle.threatSide = side;
    battle.threatColumnLeastKnown = false;
    battle.threatLaid = false;
    battle.threatLays.clear();
    battle.threatRings.clear();
    WeaponDamageTables& tables = battle.weaponDamageTables;
    // Each piece's profile is laid over 0s: its entries are put back to 0
    // once it is taken, rather than the list emptied and grown again.
    std::vector<std::int64_t> profile;
    detail::HostileTo hostile(*battle.state, side);
    auto const rectangle = [&battle](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                     std::int64_t value) {
        battle.threatLays.push_back(Battle::ThreatLay{x0, y0, x1, y1, value, 0, 0});
    };
    // The walks of live pieces read the battle's list: up to date here, as
    // every side's turn begins. The kinds' lists are empty until the walk
    // is done, which counts the pieces then.
    battle.listLivePieces();
    battle.liveSeekers.clear();
    battle.liveActors.clear();
    battle.liveKindsOf = 0;
    // Every piece alive is on the live list, in order.
    for (std::int32_t const live : battle.livePieces) {
        auto const i = static_cast<std::size_t>(live);
        Piece const& piece = battle.pieces[i];
        if (piece.alive == 0) continue;
        if (piece.kind == PieceKind::Seeker)
            battle.liveSeekers.push_back(live);
        else if (piece.kind != PieceKind::Obstacle)
            battle.liveActors.push_back(live);
        if (!isThreatSource(piece, side, hostile)) continue;
        std::int32_t const cx = clampTo(piece.x, kLastColumn);
        std::int32_t const cy = clampTo(piece.y, kLastRow);
        rectangle(cx, cy, cx, cy, kStandingMark);
        if (piece.kind == PieceKind::Seeker || piece.kind == PieceKind::Obstacle || piece.mothballed != 0) continue;

        auto const index = static_cast<std::int32_t>(i);
        bool const carried = piece.kind == PieceKind::Vehicle || piece.kind == PieceKind::UnitGroup;
        Battle::ThreatFigureMemo const* const figures = carried ? &threatFigures(battle, index) : nullptr;
        std::int32_t const reach = carried ? reachOf(battle, index, *figures) : 0;
        std::size_t used = 0;
        std::optional<VehicleMounts> vehicle;
        if (piece.kind == PieceKind::Vehicle)
            vehicle.emplace(*battle.rules, detail::designAt(*battle.state, piece.vehicle.design),
                            piece.vehicle.component_damage);
        VehicleMounts const* const mounts = vehicle ? &*vehicle : nullptr;
        addThreats(battle, profile, used, index, piece.weapons, piece.warheads, reach, tables, mounts);
        if (used > 0) {
            battle.threatLays.push_back(Battle::ThreatLay{cx, cy, cx, cy, 0,
                                                          static_cast<std::uint32_t>(battle.threatRings.size()),
                                                          static_cast<std::uint32_t>(used)});
            battle.threatRings.insert(battle.threatRings.end(), profile.begin(),
                                      profile.begin() + static_cast<std::ptrdiff_t>(used));
            std::fill_n(profile.data(), used, 0);
        }

        if (piece.kind == PieceKind::Vehicle) {
            std::int64_t const boarding = figures->boarding;
            if (boarding > 0)
                rectangle(clampTo(cx - reach, kLastColumn), clampTo(cy - reach, kLastRow),
                          clampTo(cx + reach, kLastColumn), clampTo(cy + reach, kLastRow), boarding / 2 + 1);
        }
    }
    battle.liveKindsOf = battle.pieces.size();
    battle.liveSeekersByTarget.clear();
    for (std::int32_t const seeker : battle.liveSeekers)
        battle.liveSeekersByTarget.emplace_back(battle.pieces[static_cast<std::size_t>(seeker)].seekTarget, seeker);
    std::sort(battle.liveSeekersByTarget.begin(), battle.liveSeekersByTarget.end());
    battle.liveSeekersByTargetOf = battle.liveKindsOf;
    battle.threatStamp = Battle::freshStamp();
}

void computeThreatMap(Battle& battle, EmpireId side) {
    planThreatMap(battle, side);
    static_cast<void>(battle.threatCells());
}

CellMap& Battle::threatCells() const {
    if (threatLaid) return threat;
    thread_local ThreatDifferences differences;
    differences.begin();
    for (ThreatLay const& lay : threatLays) {
        if (lay.rings == 0) {
            differences.addRectangle(lay.x0, lay.y0, lay.x1, lay.y1, lay.value);
        } else {
            differences.addRings(lay.x0, lay.y0,
                                 std::span<std::int64_t const>(threatRings.data() + lay.ringsFrom, lay.rings));
        }
    }
    differences.sumInto(threat);
    threatLaid = true;
    return threat;
}

}  // namespace vastrel::game::combat
