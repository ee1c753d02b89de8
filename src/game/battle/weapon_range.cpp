// Where a piece fights from under the four weapon ranges: the danger it
// would be in on each cell, the damage its ready weapons could deal from
// each cell, and the searches over the map's interior that weigh the two.
// Exact ties are broken with the side's own generator.

#include "game/battle/battle.h"
#include "game/battle/kept_ranges.h"
#include "game/battle/threat_map.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/combat/design_tables.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace vastrel::game::combat {
namespace {

constexpr std::int32_t kDangerWindow = 10;

std::size_t cellIndex(std::int32_t x, std::int32_t y) noexcept { return static_cast<std::size_t>(y * kMapWidth + x); }

std::int64_t chebyshev(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) noexcept {
    return std::max(std::llabs(ax - bx), std::llabs(ay - by));
}

std::int32_t sign(std::int32_t value) noexcept { return (value > 0) - (value < 0); }

// The searches break a great many ties one in ten: below(10) == 0 written
// out with its bound known here, the same draws made. 2^64 mod 10 is 6, so
// only outputs below 6 are drawn again.
bool oneInTen(Random& dice) noexcept {
    std::uint64_t value = dice.next();
    if (value < 10) {
        while (value < 6) value = dice.next();
    }
    return value % 10 == 0;
}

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

using Written = Battle::RangeMaps::Written;

// The cells of addRing's ring join what the map has written.
void widen(Written& written, std::int32_t cx, std::int32_t cy, std::int32_t k) noexcept {
    written.x0 = std::min(written.x0, std::max(cx - k, 0));
    written.x1 = std::max(written.x1, std::min(cx + k, kLastColumn));
    written.y0 = std::min(written.y0, std::max(cy - k, 0));
    written.y1 = std::max(written.y1, std::min(cy + k, kLastRow));
}

// All zero again, on the map's full size.
void clearWritten(CellMap& map, Written& written) {
    if (map.size() != static_cast<std::size_t>(kMapCells)) {
        map.assign(static_cast<std::size_t>(kMapCells), 0);
    } else {
        for (std::int32_t y = written.y0; y <= written.y1; ++y)
            std::fill(map.begin() + static_cast<std::ptrdiff_t>(cellIndex(written.x0, y)),
                      map.begin() + static_cast<std::ptrdiff_t>(cellIndex(written.x1, y)) + 1, 0);
    }
    written = Written{};
}

// clearWritten but for the cells of `kept` (inside the map), which the
// caller is about to write over.
void clearWrittenBut(CellMap& map, Written& written, Written const& kept) {
    for (std::int32_t y = written.y0; y <= written.y1; ++y) {
        auto const row = map.begin() + static_cast<std::ptrdiff_t>(cellIndex(0, y));
        if (y < kept.y0 || y > kept.y1) {
            std::fill(row + written.x0, row + written.x1 + 1, 0);
            continue;
        }
        std::int32_t const leftTo = std::min(written.x1, kept.x0 - 1);
        if (written.x0 <= leftTo) std::fill(row + written.x0, row + leftTo + 1, 0);
        std::int32_t const rightFrom = std::max(written.x0, kept.x1 + 1);
        if (rightFrom <= written.x1) std::fill(row + rightFrom, row + written.x1 + 1, 0);
    }
    written = Written{};
}

// The fire map in the battle's range maps; every cell outside `written` is 0.
// When every ring laid on it added more than 0, every cell of each ring is
// above 0, and so the cells above 0 span `written` itself.
struct KeptFire;

struct FireCells {
    CellMap const& map;
    Written written;
    bool allRingsPositive = false;
    KeptFire* kept = nullptr;  // the kept map it is, if any
};

// What an optimal range search over a kept fire map read besides the map,
// and the draws and steps that gave its square: a search over the same map
// that reads the same target square, danger and grid cells makes the same
// draws, and so it plays them again rather than scan.
struct KeptAnswer {
    enum class Then : std::uint8_t { Take, Fallback, Deadly, DeadlyAgain, DeadlyFirst };
    bool known = false;
    bool aimed = false;  // a target
    std::int32_t aimX = 0;
    std::int32_t aimY = 0;
    std::vector<std::int64_t> danger;  // the firing cells row by row
    // The threat map's stamp and what the search laid on it (SearchDanger::
    // describe) when `danger` was kept: while both are the same, so are
    // the danger cells, which need not be compared.
    std::uint64_t threatStamp = 0;
    std::vector<std::int64_t> dangerLaid;
    std::vector<std::int32_t> grid;
    // The grid's stamps of the firing rows (Battle::gridRowStamps) when
    // `grid` was kept or last found as kept: a row whose stamp is the same
    // holds the same cells.
    std::vector<std::uint64_t> gridRows;
    std::size_t passed = 0;  // draws before the best, whose outcome nothing reads
    MapPoint best{-1, -1};
    std::vector<MapPoint> ties;  // of the best, after it, each drawn one in ten
    Then then = Then::Take;
    MapPoint deadly{-1, -1};  // Deadly: the square, with no draw
    // DeadlyAgain: the deadly search's new bests by fire and danger and its
    // cells as high on both, in scan order; only the crowd told those apart.
    struct Step {
        MapPoint cell;
        bool tie = false;
    };
    std::vector<Step> steps;
};

// A fire map kept with the rings it was laid from, the last used kept.
struct KeptFire {
    std::vector<std::int64_t> rings;
    CellMap map;
    Written written;
    bool allRingsPositive = false;
    bool boxKnown = false;
    Written firing;  // the firing cells, once worked out
    std::uint64_t used = 0;
    KeptAnswer answer;
};

thread_local bool keptRanges = true;

std::array<KeptFire, 4>& keptFires() {
    thread_local std::array<KeptFire, 4> kept;
    return kept;
}

// The rings of one map at one target cell, added up by distance.
struct RingCentre {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::vector<std::int64_t> byDistance;
};

std::uint64_t magnitude(std::int64_t value) noexcept {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Adds byDistance[k] to every cell of addRing's ring k around (cx, cy),
// for every k: the rings of one centre laid all at once, a row at a time.
// The sums must not saturate: the caller has made sure they cannot. A cell
// off the map's edge is on ring k when its Chebyshev distance d is k; a
// cell on the edge is also on every ring beyond d that the edge cuts off,
// since a cut ring runs along the edge. Each row is the left cells (the
// column's distance), the middle run (the row's distance) and the right
// cells, so the adds run without a branch; the edge cells then get the
// rings beyond their distance.
//
// The saturating form adds each cell's rings with saturatingAdd: while no
// ring's value is below 0, that is the same as adding them one by one.
//
// When the caller tells that every cell of the square is 0 (`cleared`), the
// rows are written rather than added to: rows d above and d below the
// centre's get the same, by[max(|x - cx|, d)] at column x, which is laid out
// once along a row for each d and copied into both.
template <bool kSaturating = false>
void addSquare(CellMap& map, std::int32_t cx, std::int32_t cy, std::vector<std::int64_t> const& byDistance,
               bool cleared = false) {
    if (byDistance.empty()) return;
    auto const add = [](std::int64_t& cell, std::int64_t value) {
        if constexpr (kSaturating)
            cell = saturatingAdd(cell, value);
        else
            cell += value;
    };
    auto const reach = static_cast<std::int32_t>(byDistance.size()) - 1;
    std::int32_t const x0 = std::max(cx - reach, 0);
    std::int32_t const x1 = std::min(cx + reach, kLastColumn);
    std::int32_t const y0 = std::max(cy - reach, 0);
    std::int32_t const y1 = std::min(cy + reach, kLastRow);
    std::int64_t const* const by = byDistance.data();
    auto const distance = [](std::int32_t from, std::int32_t to) { return from < to ? to - from : from - to; };
    if (cleared && !kSaturating) {
        std::array<std::int64_t, kMapWidth> line;
        for (std::int32_t x = x0; x <= x1; ++x) line[static_cast<std::size_t>(x)] = by[distance(x, cx)];
        auto const width = static_cast<std::size_t>(x1 - x0 + 1);
        std::int64_t const* const from = line.data() + x0;
        std::int64_t* const cells = map.data() + x0;
        for (std::int32_t d = 0; d <= reach; ++d) {
            // The cells nearer the centre's column than d take by[d].
            std::int64_t const value = by[d];
            std::int32_t const to = std::min(cx + d, x1);
#pragma GCC unroll 4
            for (std::int32_t x = std::max(cx - d, x0); x <= to; ++x) line[static_cast<std::size_t>(x)] = value;
            if (cy - d >= 0) std::copy_n(from, width, cells + cellIndex(0, cy - d));
            if (d > 0 && cy + d <= kLastRow) std::copy_n(from, width, cells + cellIndex(0, cy + d));
        }
    } else {
        for (std::int32_t y = y0; y <= y1; ++y) {
            std::int32_t const dy = distance(y, cy);
            std::int64_t* const row = map.data() + cellIndex(0, y);
            std::int32_t const midFrom = std::max(cx - dy, x0);
            std::int32_t const midTo = std::min(cx + dy, x1);
#pragma GCC unroll 4
            for (std::int32_t x = x0; x < midFrom; ++x) add(row[x], by[cx - x]);
            std::int64_t const mid = by[dy];
#pragma GCC unroll 4
            for (std::int32_t x = midFrom; x <= midTo; ++x) add(row[x], mid);
#pragma GCC unroll 4
            for (std::int32_t x = std::max(midTo + 1, x0); x <= x1; ++x) add(row[x], by[x - cx]);
        }
    }
    bool const top = y0 == 0;
    bool const bottom = y1 == kLastRow;
    bool const left = x0 == 0;
    bool const right = x1 == kLastColumn;
    if (!top && !bottom && !left && !right) return;
    // beyond[d]: the rings past distance d, added up.
    thread_local std::vector<std::int64_t> beyond;
    beyond.assign(byDistance.size() + 1, 0);
    for (std::int32_t d = reach - 1; d >= 0; --d)
        beyond[static_cast<std::size_t>(d)] = beyond[static_cast<std::size_t>(d) + 1] + by[d + 1];
    auto const addBeyond = [&](std::int32_t x, std::int32_t y) {
        std::int32_t const d = std::max(distance(x, cx), distance(y, cy));
        add(map[cellIndex(x, y)], beyond[static_cast<std::size_t>(d)]);
    };
    for (std::int32_t y = y0; y <= y1; ++y) {
        if ((top && y == 0) || (bottom && y == kLastRow)) {
            for (std::int32_t x = x0; x <= x1; ++x) addBeyond(x, y);
            continue;
        }
        if (left) addBeyond(0, y);
        if (right) addBeyond(kLastColumn, y);
    }
}

// A mount's values by distance, values[k] at distance k + 1, and what a
// layer reads of them besides, worked out once for all the mounts that
// deal them.
struct MountValues {
    std::vector<std::int64_t> values;
    std::size_t widest = 0;      // the distance of the last value other than 0
    bool positive = true;        // every value other than 0 is above 0
    bool reaches = false;        // some value is above 0
    bool vast = false;           // their magnitudes add up beyond the largest 64-bit value
    std::uint64_t sum = 0;       // else the sum of their magnitudes

    void summarize() noexcept {
        widest = 0;
        positive = true;
        reaches = false;
        vast = false;
        sum = 0;
        for (std::size_t k = 0; k < values.size(); ++k) {
            std::int64_t const value = values[k];
            if (value == 0) continue;
            widest = k + 1;
            positive &= value > 0;
            reaches |= value > 0;
            std::uint64_t const size = magnitude(value);
            if (vast || size > static_cast<std::uint64_t>(INT64_MAX) - sum)
                vast = true;
            else
                sum += size;
        }
    }
};

// The fire of one map's ready mounts, gathered mount by mount: a mount at
// (cx, cy) dealing values[k] at distance k + 1 lays one ring for each value
// other than 0. While the magnitudes of all the rings add up to no more than
// the largest 64-bit value, no sum of any of them saturates, so the rings of
// one cell and distance are added up as they come and laid once: the same
// cells, whatever the order. Else they are laid one by one, in order, from
// the mounts' values kept for that.
class FireLayer {
public:
    void clear() noexcept {
        used_ = 0;
        last_ = 0;
        mounts_.clear();
        values_.clear();
        lastFrom_ = 0;
        total_ = 0;
        bounded_ = true;
        positive_ = true;
        reaches_ = false;
    }

    // `fresh`: the values are not those of the last mount added to any
    // layer (which, dealing the same values, went to this one), and are
    // kept again; else that mount's are taken. While the magnitudes of all
    // the rings laid add up to no more than the largest 64-bit value, as a
    // ring's are added one by one, the layer is bounded: the same whether
    // the mount's are added at once or one by one.
    void add(std::int32_t cx, std::int32_t cy, MountValues const& mount, bool fresh) {
        std::size_t const widest = mount.widest;
        if (widest == 0) return;
        positive_ &= mount.positive;
        reaches_ |= mount.reaches;
        if (bounded_) {
            if (mount.vast || mount.sum > static_cast<std::uint64_t>(INT64_MAX) - total_)
                bounded_ = false;
            else
                total_ += mount.sum;
        }
        std::vector<std::int64_t> const& values = mount.values;
        if (fresh) {
            lastFrom_ = values_.size();
            values_.insert(values_.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(widest));
        }
        mounts_.push_back(MountRings{cx, cy, lastFrom_, widest});
        if (!bounded_) return;
        std::vector<std::int64_t>& byDistance = centreAt(cx, cy).byDistance;
        if (byDistance.size() <= widest) byDistance.resize(widest + 1, 0);
        std::int64_t* const to = byDistance.data() + 1;
        // Unrolled: a mount's rings are few, and the loop's own steps were
        // as many as the adds.
#pragma GCC unroll 4
        for (std::size_t k = 0; k < widest; ++k) to[k] += values[k];
    }

    // Every ring laid had a value above 0 (true when there is none).
    [[nodiscard]] bool allPositive() const noexcept { return positive_; }
    // The rings are added up by centre (none saturates): the map laid is
    // told by the centres and their sums alone.
    [[nodiscard]] bool bounded() const noexcept { return bounded_; }
    // The centres and their sums by distance, one list: two layers with the
    // same list lay the same map.
    void rings(std::vector<std::int64_t>& out) const {
        out.clear();
        for (std::size_t c = 0; c < used_; ++c) {
            RingCentre const& centre = centres_[c];
            out.push_back(centre.cx);
            out.push_back(centre.cy);
            out.push_back(static_cast<std::int64_t>(centre.byDistance.size()));
            out.insert(out.end(), centre.byDistance.begin(), centre.byDistance.end());
        }
    }
    // Some ring has a value above 0.
    [[nodiscard]] bool reaches() const noexcept { return reaches_; }

    // Lays the rings on the map, first cleared of what it held.
    void lay(CellMap& map, Written& written) const {
        // The first centre's square is written over whole, not added to:
        // the cells it covers need no clearing.
        if (bounded_ && used_ > 0 && !centres_[0].byDistance.empty() &&
            map.size() == static_cast<std::size_t>(kMapCells)) {
            RingCentre const& first = centres_[0];
            Written square;
            widen(square, first.cx, first.cy, static_cast<std::int32_t>(first.byDistance.size()) - 1);
            clearWrittenBut(map, written, square);
        } else {
            clearWritten(map, written);
        }
        if (!bounded_) {
            for (MountRings const& mount : mounts_)
                for (std::size_t k = 0; k < mount.count; ++k) {
                    std::int64_t const value = values_[mount.from + k];
                    if (value == 0) continue;
                    auto const distance = static_cast<std::int32_t>(k) + 1;
                    widen(written, mount.cx, mount.cy, distance);
                    addRing(map, mount.cx, mount.cy, distance, value);
                }
            return;
        }
        // A centre's rings are squares one inside the next: the written cells
        // grow by its widest alone. Nothing written yet, the first square
        // lands on cells all 0.
        bool cleared = written.x0 > written.x1 && map.size() == static_cast<std::size_t>(kMapCells);
        for (std::size_t c = 0; c < used_; ++c) {
            RingCentre const& centre = centres_[c];
            widen(written, centre.cx, centre.cy, static_cast<std::int32_t>(centre.byDistance.size()) - 1);
            addSquare(map, centre.cx, centre.cy, centre.byDistance, cleared);
            cleared = false;
        }
    }

private:
    struct MountRings {
        std::int32_t cx = 0;
        std::int32_t cy = 0;
        std::size_t from = 0;   // in values_
        std::size_t count = 0;  // out to the last ring
    };

    RingCentre& centreAt(std::int32_t cx, std::int32_t cy) {
        // Mounts at one target come one after another: its centre is tried first.
        if (last_ < used_ && centres_[last_].cx == cx && centres_[last_].cy == cy) return centres_[last_];
        for (std::size_t c = 0; c < used_; ++c)
            if (centres_[c].cx == cx && centres_[c].cy == cy) {
                last_ = c;
                return centres_[c];
            }
        if (used_ == centres_.size()) centres_.emplace_back();
        last_ = used_++;
        RingCentre& centre = centres_[last_];
        centre.cx = cx;
        centre.cy = cy;
        centre.byDistance.clear();
        return centre;
    }

    // Kept between calls with their lists' room; the first used_ are this call's.
    std::vector<RingCentre> centres_;
    std::size_t used_ = 0;
    std::size_t last_ = 0;
    std::vector<MountRings> mounts_;
    std::vector<std::int64_t> values_;
    std::size_t lastFrom_ = 0;  // in values_, the last mount's
    std::uint64_t total_ = 0;
    bool bounded_ = true;
    bool positive_ = true;
    bool reaches_ = false;
};

// What a mount's values by distance hang on besides the shooter: its
// entry, its damage type's share, its layer and its target, and a fighter
// group's weapon, whose shots hang on that weapon's stacks.
struct ValuesKey {
    DesignEntry entry;
    bool fifth = false;
    bool pointDefense = false;
    std::int32_t target = -1;
    std::uint8_t list = 0;
    std::size_t weapon = 0;

    friend bool operator==(ValuesKey const&, ValuesKey const&) = default;
};

FireCells fillFireMaps(Battle const& battle, std::int32_t index, FirePlan const& plan) {
    Battle::RangeMaps& maps = battle.rangeMaps;
    // Each map is cleared as it is laid (lay), and the one not laid is left
    // with what it holds and its written cells.
    Rules const& rules = *battle.rules;
    GameState const& state = *battle.state;
    std::vector<Piece> const& pieces = battle.pieces;
    Piece const& shooter = pieces.at(static_cast<std::size_t>(index));
    bool const smallCraft = shooter.kind == PieceKind::UnitGroup &&
                            (shooter.vehicleType == VehicleType::Fighter || shooter.vehicleType == VehicleType::Satellite);
    bool const fighters = shooter.kind == PieceKind::UnitGroup && shooter.vehicleType == VehicleType::Fighter;
    // Kept between calls: every move of every piece fills the maps.
    thread_local FireLayer pointDefenseFire;
    thread_local FireLayer otherFire;
    pointDefenseFire.clear();
    otherFire.clear();
    // The values by distance of the last mount's key: the mounts of one
    // entry at one target deal the same, and the entries of a design are
    // mostly of a few weapons, one after another. Kept between calls with
    // their room, as the ring lists are; every value is written anew, and
    // they are not cleared first, which would have them filled with 0 too.
    thread_local MountValues mountValues;
    std::vector<std::int64_t>& values = mountValues.values;
    std::optional<ValuesKey> valuesOf;
    // Below a target's threshold a hit does nothing: asked again and again.
    thread_local std::vector<std::pair<std::int32_t, std::int64_t>> thresholds;
    thresholds.clear();
    std::optional<std::pair<std::uint8_t, std::uint64_t>> usableOf;
    std::int32_t usable = 0;
    for (MountRef const& ref : plan.mounts) {
        std::int32_t const target = ref.target;
        if (target < 0 || static_cast<std::size_t>(target) >= pieces.size()) continue;
        std::vector<WeaponMount> const& list = ref.list == kWarheadList ? shooter.warheads : shooter.weapons;
        if (ref.weapon >= list.size()) continue;
        WeaponMount const& weapon = list[static_cast<std::size_t>(ref.weapon)];
        // Battle::mountReady, its parts asked cheapest first: a mount still
        // reloading is passed by before the weapon's usable mounts are
        // counted, and those are counted once for the mounts of one weapon,
        // which come one after another.
        if (ref.mount < 0 || static_cast<std::size_t>(ref.mount) >= weapon.reload.size() ||
            weapon.reload[static_cast<std::size_t>(ref.mount)] != 0)
            continue;
        if (usableOf != std::make_pair(ref.list, ref.weapon)) {
            usableOf = std::make_pair(ref.list, ref.weapon);
            usable = battle.usableMounts(index, weapon);
        }
        if (ref.mount >= usable) continue;
        if (weapon.damageType == DamageType::PushesTarget || weapon.damageType == DamageType::PullsTarget ||
            weapon.damageType == DamageType::RandomTargetMovement)
            continue;

        Piece const& aimed = pieces[static_cast<std::size_t>(target)];
        bool const isPointDefense =
            weapon.component != nullptr && weapon.component->weapon.type == WeaponType::PointDefense;
        // The damage type held here: read through the weapon, it would be
        // loaded again after every value written.
        bool const fifth = weapon.damageType == DamageType::ShieldsOnly ||
                           weapon.damageType == DamageType::OnlyEngines ||
                           weapon.damageType == DamageType::OnlyMasterComputers;
        ValuesKey const mountKey{weapon.entry,
                                 fifth,
                                 isPointDefense,
                                 target,
                                 fighters ? ref.list : std::uint8_t{0},
                                 fighters ? ref.weapon : std::size_t{0}};
        bool const fresh = valuesOf != mountKey;
        if (fresh) {
            valuesOf = mountKey;
            auto knownThreshold = std::find_if(thresholds.begin(), thresholds.end(),
                                               [&](auto const& known) { return known.first == target; });
            if (knownThreshold == thresholds.end()) {
                std::int64_t threshold = 0;
                if (!smallCraft && aimed.kind == PieceKind::Vehicle) {
                    // A vehicle with its design's table open, no further unit
                    // stack and no own entry of a kind carries none of it:
                    // its sum and largest are 0 without walking its entries.
                    Vehicle const& vehicle = aimed.vehicle;
                    DesignTable const* const table =
                        vehicle.stacks.size() > 1 ? nullptr : openTable(rules, state, vehicle.design);
                    // Asked at once: the table is not held across other asks.
                    bool const regenerates =
                        table == nullptr || !table->entriesWith(AbilityType::ShieldRegeneration).empty();
                    bool const glows = table == nullptr || !table->entriesWith(AbilityType::EmissiveArmor).empty();
                    std::int64_t regeneration =
                        regenerates ? rules.vehicleAbilitySum(state, vehicle, AbilityType::ShieldRegeneration) : 0;
                    Design const* const design = detail::designAt(state, vehicle.design);
                    if (design != nullptr)
                        regeneration =
                            saturatingAdd(regeneration, rules.hullAbilitySum(*design, AbilityType::ShieldRegeneration));
                    if (regeneration >= aimed.shields) {
                        std::int64_t const hullArmor =
                            design != nullptr
                                ? maxAbility(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull)),
                                             AbilityType::EmissiveArmor)
                                : 0;
                        std::int64_t const ownArmor =
                            glows ? rules.vehicleAbilityMax(state, vehicle, AbilityType::EmissiveArmor) : 0;
                        threshold = std::max(ownArmor, hullArmor);
                    }
                }
                knownThreshold = thresholds.insert(thresholds.end(), {target, threshold});
            }
            std::int64_t const threshold = knownThreshold->second;
            WeaponDamageTables::Table const& table = battle.weaponDamageTables.of(rules, weapon.entry);
            std::int64_t const shots = fighters ? battle.fighterShots(index, weapon) : 1;
            values.resize(static_cast<std::size_t>(std::max(table.range, 0)));
            std::int64_t* const to = values.data();
            auto const fill = [&](auto weigh) {
                for (std::int32_t range = 1; range <= table.range; ++range) {
                    std::int64_t const damage = weigh(table.damage[static_cast<std::size_t>(range)]);
                    to[range - 1] = damage < threshold ? 0 : saturatingMultiply(shots, damage);
                }
            };
            if (fifth)
                fill([](std::int64_t damage) { return (damage + 2) / 5; });
            else
                fill([](std::int64_t damage) { return damage; });
            mountValues.summarize();
        }
        std::int32_t const cx = std::clamp(aimed.x, 0, kLastColumn);
        std::int32_t const cy = std::clamp(aimed.y, 0, kLastRow);
        (isPointDefense ? pointDefenseFire : otherFire).add(cx, cy, mountValues, fresh);
    }
    FireLayer const& handed = otherFire.reaches() ? otherFire : pointDefenseFire;
    if (keptRanges && handed.bounded()) {
        // Pieces of one design after one target lay the same rings, one after
        // another or nearly: their maps are kept rather than laid again.
        thread_local std::vector<std::int64_t> rings;
        thread_local std::uint64_t uses = 0;
        handed.rings(rings);
        std::array<KeptFire, 4>& kept = keptFires();
        KeptFire* found = nullptr;
        for (KeptFire& entry : kept)
            if (entry.used != 0 && entry.rings == rings) found = &entry;
        if (found == nullptr) {
            found = &*std::min_element(kept.begin(), kept.end(),
                                       [](KeptFire const& a, KeptFire const& b) { return a.used < b.used; });
            found->used = 0;  // until laid whole
            found->answer.known = false;
            found->boxKnown = false;
            handed.lay(found->map, found->written);
            found->rings.swap(rings);
            found->allRingsPositive = handed.allPositive();
        }
        found->used = ++uses;
        return FireCells{found->map, found->written, found->allRingsPositive, found};
    }
    if (otherFire.reaches()) {
        otherFire.lay(maps.others, maps.othersWritten);
        return FireCells{maps.others, maps.othersWritten, otherFire.allPositive()};
    }
    // The map not handed back is left as it is: all zero.
    pointDefenseFire.lay(maps.pointDefense, maps.pointDefenseWritten);
    return FireCells{maps.pointDefense, maps.pointDefenseWritten, pointDefenseFire.allPositive()};
}

// The rings of a hostile seeker after a piece: ring k has the damage at
// range k (the seeker's own cell that at range 1), out to one past the
// furthest range with any; all at least 0, and so laid as one square.
struct SeekerRings {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::vector<std::int64_t> byDistance;
};

// The seekers' rings, in the list the thread keeps (valid until the next call).
std::span<SeekerRings const> seekersAfter(Battle const& battle, std::int32_t index) {
    thread_local std::vector<SeekerRings> found;
    std::size_t used = 0;
    Piece const& target = battle.pieces.at(static_cast<std::size_t>(index));
    // The pieces' count and place held here: nothing below adds a piece.
    Piece const* const pieces = battle.pieces.data();
    std::size_t const count = battle.pieces.size();
    // The rings by distance hang on the seeker's entry alone, and the
    // seekers after one piece are mostly of one salvo's weapon: those of the
    // last entry are taken from the last seeker's.
    std::optional<DesignEntry> lastEntry;
    auto const take = [&](std::size_t at) {
        Piece const& seeker = pieces[at];
        // The target first: it rules out nearly every seeker at once.
        if (seeker.seekTarget != index || seeker.alive == 0 || seeker.kind != PieceKind::Seeker ||
            !battle.state->hostileEitherWay(seeker.owner, target.owner))
            return;
        if (used == found.size()) found.emplace_back();
        SeekerRings& rings = found[used++];
        rings.cx = std::clamp(seeker.x, 0, kLastColumn);
        rings.cy = std::clamp(seeker.y, 0, kLastRow);
        if (used > 1 && lastEntry == seeker.seekerMount.entry) {
            rings.byDistance.assign(found[used - 2].byDistance.begin(), found[used - 2].byDistance.end());
            return;
        }
        lastEntry = seeker.seekerMount.entry;
        auto const& damage = battle.weaponDamageTables.of(*battle.rules, seeker.seekerMount.entry).damage;
        std::int32_t reach = 1;
        for (std::int32_t k = 1; k <= kWeaponTableRange; ++k)
            if (damage[static_cast<std::size_t>(k)] >= 1) reach = k + 1;
        rings.byDistance.clear();
        for (std::int32_t k = 0; k < reach; ++k) {
            std::int64_t const value = damage[static_cast<std::size_t>(std::max(k, 1))];
            rings.byDistance.push_back(value > 0 ? value : 0);
        }
    };
    // forEachLiveSeeker's walk, in its order: of the listed seekers, only
    // those after the piece, found by the list by target, and then every
    // piece added since the list was made.
    std::size_t const listedOf = battle.liveKindsOf;
    auto const& byTarget = battle.liveSeekersByTarget;
    if (battle.liveSeekersByTargetOf == listedOf && byTarget.size() == battle.liveSeekers.size() &&
        listedOf <= count) {
        auto at = std::lower_bound(byTarget.begin(), byTarget.end(), std::make_pair(index, INT32_MIN));
        for (; at != byTarget.end() && at->first == index; ++at) take(static_cast<std::size_t>(at->second));
        for (std::size_t added = listedOf; added < count; ++added) take(added);
    } else {
        LivePieceWalk const walk(battle, battle.liveSeekers);
        for (std::size_t place = 0;; ++place) {
            std::size_t const at = walk.pieceAt(place);
            if (at >= count) break;
            take(at);
        }
    }
    // Kept with their lists' room; the first `used` are this call's.
    return {found.data(), used};
}

// The threat map with the seekers' rings added, in the battle's range maps.
CellMap const& dangerCells(Battle const& battle, std::int32_t index) {
    std::span<SeekerRings const> const seekers = seekersAfter(battle, index);
    CellMap const& threat = battle.threatCells();
    if (seekers.empty() && threat.size() == static_cast<std::size_t>(kMapCells)) return threat;
    CellMap& danger = battle.rangeMaps.danger;
    danger.assign(threat.begin(), threat.end());
    danger.resize(static_cast<std::size_t>(kMapCells), 0);
    for (SeekerRings const& rings : seekers) addSquare<true>(danger, rings.cx, rings.cy, rings.byDistance);
    return danger;
}

// addSquare<true> on the cells of `box` alone, every one of them off the
// map's edges: each takes the ring of its distance and no other.
void addRingsWithin(CellMap& map, SeekerRings const& rings, Written const& box) {
    if (rings.byDistance.empty()) return;
    auto const reach = static_cast<std::int32_t>(rings.byDistance.size()) - 1;
    std::int32_t const x0 = std::max(rings.cx - reach, box.x0);
    std::int32_t const x1 = std::min(rings.cx + reach, box.x1);
    std::int32_t const y0 = std::max(rings.cy - reach, box.y0);
    std::int32_t const y1 = std::min(rings.cy + reach, box.y1);
    std::int64_t const* const by = rings.byDistance.data();
    std::int32_t const cx = rings.cx;
    for (std::int32_t y = y0; y <= y1; ++y) {
        std::int32_t const dy = std::abs(y - rings.cy);
        std::int64_t* const row = map.data() + cellIndex(0, y);
        // As addSquare's rows: the cells left of the middle run take the
        // ring of their column's distance, the run (the columns no further
        // than dy, which the box may cut off or leave out) ring dy, and
        // the cells right of it their column's again.
        std::int32_t const midFrom = std::max(cx - dy, x0);
        std::int32_t const midTo = std::min(cx + dy, x1);
        std::int32_t const leftTo = std::min(midFrom - 1, x1);
#pragma GCC unroll 4
        for (std::int32_t x = x0; x <= leftTo; ++x) row[x] = saturatingAdd(row[x], by[cx - x]);
        std::int64_t const mid = by[dy];
#pragma GCC unroll 4
        for (std::int32_t x = midFrom; x <= midTo; ++x) row[x] = saturatingAdd(row[x], mid);
#pragma GCC unroll 4
        for (std::int32_t x = std::max(midTo + 1, x0); x <= x1; ++x) row[x] = saturatingAdd(row[x], by[x - cx]);
    }
}

// The danger map of one search: the threat map itself, the seekers' rings
// added in place for as long as the search runs rather than on a copy of
// the whole map (a search of a large battle is made on most moves, and few
// of the cells are near a seeker). The cells they cover are put back as they
// were when it ends, however it ends; nothing the search calls makes the
// threat map again. A search that reads only the cells of a box off the
// map's edges, until it may read any (layAll), has the rings laid on the
// box alone until then.
class SearchDanger {
public:
    SearchDanger(Battle& battle, std::int32_t index, Written const* within = nullptr) : threat_(battle.threatCells()) {
        // Valid until seekersAfter is called again, which nothing the
        // search calls does.
        seekers_ = seekersAfter(battle, index);
        if (seekers_.empty() && threat_.size() == static_cast<std::size_t>(kMapCells)) {
            cells_ = &threat_;
            return;
        }
        if (threat_.size() != static_cast<std::size_t>(kMapCells)) {
            cells_ = &dangerCells(battle, index);
            return;
        }
        cells_ = &threat_;
        lay(within);
    }
    SearchDanger(SearchDanger const&) = delete;
    SearchDanger& operator=(SearchDanger const&) = delete;
    ~SearchDanger() {
        if (restore_) putBack();
    }
    [[nodiscard]] CellMap const& cells() const noexcept { return *cells_; }
    // The cells are the threat map's as it was made (or another map).
    [[nodiscard]] bool laidNothing() const noexcept { return !restore_; }
    // What tells the cells apart from the threat map they were laid on:
    // whether they are that map's, whether the rings were laid on the box
    // alone, and the rings. Two searches over the same threat map with the
    // same description, given the same box, read the same cells.
    void describe(std::vector<std::int64_t>& out) const {
        out.clear();
        out.push_back(cells_ == &threat_ ? 1 : 0);
        out.push_back(within_ ? 1 : 0);
        for (SeekerRings const& rings : seekers_) {
            out.push_back(rings.cx);
            out.push_back(rings.cy);
            out.push_back(static_cast<std::int64_t>(rings.byDistance.size()));
            out.insert(out.end(), rings.byDistance.begin(), rings.byDistance.end());
        }
    }
    // Every cell of the map is the search's to read from now on.
    void layAll() {
        if (!within_) return;
        if (restore_) putBack();
        restore_ = false;
        within_ = false;
        lay(nullptr);
    }

private:
    void lay(Written const* within) {
        Written box;
        for (SeekerRings const& rings : seekers_)
            widen(box, rings.cx, rings.cy, static_cast<std::int32_t>(rings.byDistance.size()) - 1);
        if (within != nullptr) {
            within_ = true;
            box = Written{std::max(box.x0, within->x0), std::min(box.x1, within->x1), std::max(box.y0, within->y0),
                          std::min(box.y1, within->y1)};
        }
        if (box.x0 > box.x1 || box.y0 > box.y1) return;
        box_ = box;
        kept().clear();
        for (std::int32_t y = box_.y0; y <= box_.y1; ++y)
            kept().insert(kept().end(), threat_.begin() + static_cast<std::ptrdiff_t>(cellIndex(box_.x0, y)),
                          threat_.begin() + static_cast<std::ptrdiff_t>(cellIndex(box_.x1, y)) + 1);
        try {
            for (SeekerRings const& rings : seekers_) {
                if (within != nullptr)
                    addRingsWithin(threat_, rings, box_);
                else
                    addSquare<true>(threat_, rings.cx, rings.cy, rings.byDistance);
            }
        } catch (...) {
            putBack();
            throw;
        }
        restore_ = true;
    }

    void putBack() noexcept {
        std::int64_t const* from = kept().data();
        auto const width = static_cast<std::ptrdiff_t>(box_.x1 - box_.x0 + 1);
        for (std::int32_t y = box_.y0; y <= box_.y1; ++y, from += width)
            std::copy(from, from + width, threat_.begin() + static_cast<std::ptrdiff_t>(cellIndex(box_.x0, y)));
    }

    static std::vector<std::int64_t>& kept() {
        thread_local std::vector<std::int64_t> cells;
        return cells;
    }

    CellMap& threat_;
    CellMap const* cells_ = nullptr;
    std::span<SeekerRings const> seekers_;
    Written box_;
    bool restore_ = false;
    bool within_ = false;  // laid on a box alone
};

// How many of the side's live pieces stand on each cell: the battle's kept
// crowd of the side, brought up to date at the first ask (most searches
// never ask).
class OwnCrowd {
public:
    OwnCrowd(Battle const& battle, EmpireId owner) : battle_(battle), owner_(owner) {}
    OwnCrowd(OwnCrowd const&) = delete;
    OwnCrowd& operator=(OwnCrowd const&) = delete;
    [[nodiscard]] std::int64_t at(std::size_t cell) {
        if (cells_ == nullptr) cells_ = battle_.sideCrowd(owner_).data();
        return cells_[cell];
    }

private:
    Battle const& battle_;
    EmpireId owner_;
    std::int32_t const* cells_ = nullptr;
};

enum class Ties : std::uint8_t { First, OneInTen, OneBit };

// Larger is better, compared in order.
struct Key {
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t third = 0;

    friend auto operator<=>(Key const&, Key const&) = default;
};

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

// The cells where the map is above zero, as a box (empty when none is);
// only the written cells can be.
CellBox positiveCells(FireCells const& cells) {
    Written const& written = cells.written;
    if (cells.allRingsPositive) return withinInterior(CellBox{written.x0, written.x1, written.y0, written.y1});
    CellMap const& map = cells.map;
    CellBox box{kMapWidth, -1, kMapHeight, -1};
    for (std::int32_t y = written.y0; y <= written.y1; ++y)
        for (std::int32_t x = written.x0; x <= written.x1; ++x)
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
// all), scanning x outer and y inner over the box. A keyOf that takes the
// best key so far (none before the first) may give none for a cell whose key
// would be below it: such a cell changes nothing and draws no tie.
template <typename KeyOf>
MapPoint bestInteriorCell(Battle const& battle, KeyOf keyOf, Ties ties, Random& random, CellBox box = kInterior) {
    MapPoint best{-1, -1};
    Key bestKey{};
    std::int32_t const* const grid = battle.grid.data();
    for (std::int32_t x = box.x0; x <= box.x1; ++x) {
        for (std::int32_t y = box.y0; y <= box.y1; ++y) {
            if (grid[cellIndex(x, y)] != kFreeCell) continue;
            std::optional<Key> key;
            if constexpr (std::is_invocable_v<KeyOf const&, std::int32_t, std::int32_t, Key const*>)
                key = keyOf(x, y, best.x < 0 ? nullptr : &bestKey);
            else
                key = keyOf(x, y);
            if (!key) continue;
            auto const order = *key <=> bestKey;
            if (best.x < 0 || order > 0) {
                best = MapPoint{x, y};
                bestKey = *key;
                continue;
            }
            if (order != 0) continue;
            bool replace = false;
            if (ties == Ties::OneInTen) replace = oneInTen(random);
            if (ties == Ties::OneBit) replace = (random.next() & 1U) == 0;
            if (replace) best = MapPoint{x, y};
        }
    }
    return best;
}

// Each interior column's least over the interior rows, down the column
// with two running minima (odd and even rows) held apart until the end.
void columnLeast(std::int64_t const* dangers, std::array<std::int64_t, kMapWidth>& least) noexcept {
    constexpr std::int32_t kRows = kInterior.y1 - kInterior.y0 + 1;
    for (std::int32_t x = kInterior.x0; x <= kInterior.x1; ++x) {
        std::int64_t const* cell = dangers + cellIndex(x, kInterior.y0);
        std::int64_t even = cell[0];
        std::int64_t odd = even;
        std::int32_t row = 1;
        for (; row + 1 < kRows; row += 2) {
            even = std::min(even, cell[static_cast<std::size_t>(row) * kMapWidth]);
            odd = std::min(odd, cell[static_cast<std::size_t>(row + 1) * kMapWidth]);
        }
        if (row < kRows) even = std::min(even, cell[static_cast<std::size_t>(row) * kMapWidth]);
        least[static_cast<std::size_t>(x)] = std::min(even, odd);
    }
}

}  // namespace

void keepRangeSearches(bool keep) noexcept {
    keptRanges = keep;
    for (KeptFire& entry : keptFires()) {
        entry.used = 0;
        entry.answer.known = false;
    }
}

CellMap Battle::dangerMap(std::int32_t index) const { return dangerCells(*this, index); }

CellMap Battle::fireMap(std::int32_t index, FirePlan const& plan) const { return fillFireMaps(*this, index, plan).map; }

MapPoint Battle::weaponRangeSquare(std::int32_t index, MovementStrategy strategy, std::int32_t primary,
                                   std::int32_t last, FirePlan const& plan) {
    EmpireId const owner = pieces.at(static_cast<std::size_t>(index)).owner;
    if (threatSide != owner) planThreatMap(*this, owner);
    FireCells const fireCells = fillFireMaps(*this, index, plan);
    CellMap const& fire = fireCells.map;
    KeptFire* const keptFire = fireCells.kept;
    CellBox const firing = [&] {
        if (keptFire == nullptr) return positiveCells(fireCells);
        if (!keptFire->boxKnown) {
            CellBox const box = positiveCells(fireCells);
            keptFire->firing = Written{box.x0, box.x1, box.y0, box.y1};
            keptFire->boxKnown = true;
        }
        Written const& box = keptFire->firing;
        return CellBox{box.x0, box.x1, box.y0, box.y1};
    }();
    // The optimal range's searches read the danger of the firing cells
    // alone, unless they fall back.
    Written const firingCells{firing.x0, firing.x1, firing.y0, firing.y1};
    SearchDanger searchDanger(*this, index,
                              strategy == MovementStrategy::OptimalWeaponsRange ? &firingCells : nullptr);
    CellMap const& danger = searchDanger.cells();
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
        searchDanger.layAll();
        if (primary < 0 && dangerNearby()) return own;
        // Nearest the mover, or farthest from the primary target.
        Piece const& from = primary < 0 ? mover : pieces[static_cast<std::size_t>(primary)];
        std::int64_t const fromX = from.x;
        std::int64_t const fromY = from.y;
        std::int64_t const way = primary < 0 ? -1 : 1;
        // bestInteriorCell with the key (-danger, way x distance), column by
        // column. Most cells tie on the danger and the scan draws for every
        // cell that ties the best so far on both, so every cell that could
        // is looked at; a column none of whose cells could (its least
        // danger and the best distance any of its rows could have are
        // already beaten) is passed by: it would have changed nothing and
        // drawn nothing.
        std::int64_t const* const dangers = danger.data();
        std::int32_t const* const cells = grid.data();
        // Each column's least danger, or less: a column is passed by only
        // when no cell of it could change anything, and one whose least is
        // taken too low is only scanned further than it need be. The threat
        // map's own are worked out once per map; the seekers' rings laid on
        // it only add.
        thread_local std::array<std::int64_t, kMapWidth> ownLeast;
        std::array<std::int64_t, kMapWidth> const* leastOf = &ownLeast;
        if (&danger == &threat && searchDanger.laidNothing()) {
            if (!threatColumnLeastKnown) {
                columnLeast(dangers, threatColumnLeast);
                threatColumnLeastKnown = true;
            }
            leastOf = &threatColumnLeast;
        } else if (&danger == &threat && threatColumnLeastKnown) {
            leastOf = &threatColumnLeast;
        } else {
            columnLeast(dangers, ownLeast);
        }
        std::array<std::int64_t, kMapWidth> const& least = *leastOf;
        std::int64_t const top = kInterior.y0;
        std::int64_t const bottom = kInterior.y1;
        // The distance in rows that brings a column's key highest.
        std::int64_t const bestRows = way > 0
                                          ? std::max<std::int64_t>(std::llabs(top - fromY), std::llabs(bottom - fromY))
                                          : std::max<std::int64_t>({0, top - fromY, fromY - bottom});
        MapPoint found{-1, -1};
        Key foundKey{};
        auto const scanRows = [&](std::int32_t x, std::int64_t from, std::int64_t to) {
            auto const y0 = static_cast<std::int32_t>(std::max<std::int64_t>(from, top));
            auto const y1 = static_cast<std::int32_t>(std::min<std::int64_t>(to, bottom));
            std::int64_t const across = std::llabs(x - fromX);
            // The key's two parts told apart one at a time: most cells of
            // these scans tie the best on both, and the distance is worked
            // out only for a cell as safe as the best.
            for (std::int32_t y = y0; y <= y1; ++y) {
                std::size_t const cell = cellIndex(x, y);
                std::int64_t const safety = -dangers[cell];
                if (found.x >= 0 && safety < foundKey.first) continue;
                if (cells[cell] != kFreeCell) continue;
                std::int64_t const far = way * std::max<std::int64_t>(across, std::llabs(y - fromY));
                if (found.x >= 0 && safety == foundKey.first) {
                    if (far < foundKey.second) continue;
                    if (far == foundKey.second) {
                        if (oneInTen(dice)) found = MapPoint{x, y};
                        continue;
                    }
                }
                found = MapPoint{x, y};
                foundKey = Key{safety, far, 0};
            }
        };
        for (std::int32_t x = kInterior.x0; x <= kInterior.x1; ++x) {
            if (found.x < 0) {
                scanRows(x, top, bottom);
                continue;
            }
            std::int64_t const across = std::llabs(x - fromX);
            Key const highest{-least[static_cast<std::size_t>(x)], way * std::max<std::int64_t>(across, bestRows), 0};
            if (highest < foundKey) continue;
            if (highest.first > foundKey.first) {
                scanRows(x, top, bottom);
                continue;
            }
            // No cell of the column is safer than the best so far: only
            // those as far (or as near) as it can tie or beat it, and the
            // rows passed by would have changed nothing and drawn nothing.
            // Bests found in the column only raise the bar.
            if (way > 0) {
                std::int64_t const farEnough = foundKey.second;
                if (across >= farEnough) {
                    scanRows(x, top, bottom);
                } else {
                    scanRows(x, top, fromY - farEnough);
                    scanRows(x, fromY + farEnough, bottom);
                }
            } else {
                std::int64_t const nearEnough = -foundKey.second;
                scanRows(x, fromY - nearEnough, fromY + nearEnough);
            }
        }
        return found.x < 0 ? own : found;
    };

    // The deadly search: everything it can reach is deadly: hit hardest,
    // risk least, crowd least. bestInteriorCell with the key (fire, -danger,
    // -crowd) over the firing cells, its parts told apart one at a time: most
    // cells lose on the fire alone, and the crowd, which brings the side's
    // kept crowd up to date, is asked only when a cell ties the best on the
    // fire and the danger (the best's own crowd too, once asked). `asked` is told
    // whether the crowd was counted: else the square is the maps' and the
    // grid's alone, and no tie was drawn. The new bests by fire and danger
    // and the cells that tie them do not hang on the crowd: `steps` is given
    // them, to be played again over another crowd.
    auto const deadlySearch = [&](bool& asked, std::vector<KeptAnswer::Step>& steps) -> MapPoint {
        std::int32_t const* const grid = this->grid.data();
        std::int64_t const* const fires = fire.data();
        std::int64_t const* const dangers = danger.data();
        std::int32_t const x1 = firing.x1;
        std::int32_t const y0 = firing.y0;
        std::int32_t const y1 = firing.y1;
        OwnCrowd crowd(*this, owner);
        MapPoint deadly{-1, -1};
        std::int64_t deadlyFire = 0;
        std::int64_t deadlyDanger = 0;
        std::int64_t deadlyCrowd = -1;  // not counted yet
        for (std::int32_t x = firing.x0; x <= x1; ++x) {
            std::size_t const end = cellIndex(x, y1);
            for (std::size_t cell = cellIndex(x, y0); cell <= end; cell += kMapWidth) {
                // Whether the cell is free asked after the fire, as above.
                std::int64_t const fireHere = fires[cell];
                if (fireHere <= 0) continue;
                if (deadly.x >= 0 && fireHere < deadlyFire) continue;
                if (grid[cell] != kFreeCell) continue;
                if (deadly.x >= 0) {
                    if (fireHere == deadlyFire) {
                        std::int64_t const dangerHere = dangers[cell];
                        if (dangerHere > deadlyDanger) continue;
                        if (dangerHere == deadlyDanger) {
                            asked = true;
                            steps.push_back({MapPoint{x, static_cast<std::int32_t>(cell / kMapWidth)}, true});
                            if (deadlyCrowd < 0) deadlyCrowd = crowd.at(cellIndex(deadly.x, deadly.y));
                            std::int64_t const crowdHere = crowd.at(cell);
                            if (crowdHere > deadlyCrowd) continue;
                            auto const y = static_cast<std::int32_t>(cell / kMapWidth);
                            if (crowdHere == deadlyCrowd) {
                                if (oneInTen(dice)) deadly = MapPoint{x, y};
                                continue;
                            }
                            deadly = MapPoint{x, y};
                            deadlyCrowd = crowdHere;
                            continue;
                        }
                    }
                }
                deadly = MapPoint{x, static_cast<std::int32_t>(cell / kMapWidth)};
                steps.push_back({deadly, false});
                deadlyFire = fireHere;
                deadlyDanger = dangers[cell];
                deadlyCrowd = -1;
            }
        }
        return deadly;
    };

    // The deadly search's steps played over the crowd as it is now.
    auto const deadlyAgain = [&](std::vector<KeptAnswer::Step> const& steps) -> MapPoint {
        OwnCrowd crowd(*this, owner);
        MapPoint deadly{-1, -1};
        std::int64_t deadlyCrowd = -1;  // not counted yet
        for (KeptAnswer::Step const& step : steps) {
            if (!step.tie) {
                deadly = step.cell;
                deadlyCrowd = -1;
                continue;
            }
            if (deadlyCrowd < 0) deadlyCrowd = crowd.at(cellIndex(deadly.x, deadly.y));
            std::int64_t const crowdHere = crowd.at(cellIndex(step.cell.x, step.cell.y));
            if (crowdHere > deadlyCrowd) continue;
            if (crowdHere == deadlyCrowd) {
                if (oneInTen(dice)) deadly = step.cell;
                continue;
            }
            deadly = step.cell;
            deadlyCrowd = crowdHere;
        }
        return deadly;
    };

    // An answer's draws and last step, made as the search made them.
    auto const play = [&](KeptAnswer& answer) -> MapPoint {
        for (std::size_t i = 0; i < answer.passed; ++i) static_cast<void>(oneInTen(dice));
        MapPoint found = answer.best;
        for (MapPoint const& tie : answer.ties)
            if (oneInTen(dice)) found = tie;
        bool asked = false;
        switch (answer.then) {
        case KeptAnswer::Then::Take: return found;
        case KeptAnswer::Then::Fallback: return fallback();
        case KeptAnswer::Then::Deadly: return answer.deadly;
        case KeptAnswer::Then::DeadlyAgain: return deadlyAgain(answer.steps);
        case KeptAnswer::Then::DeadlyFirst: break;
        }
        answer.steps.clear();
        MapPoint const deadly = deadlySearch(asked, answer.steps);
        answer.deadly = deadly;
        answer.then = asked ? KeptAnswer::Then::DeadlyAgain : KeptAnswer::Then::Deadly;
        return deadly;
    };

    // Whether the danger and grid cells of the firing box are those kept;
    // with `keep`, they are made so. Most asks come while the threat map is
    // the one the answer was kept over, with the same rings laid on it, and
    // while most rows of the grid are as they were: the danger cells are
    // then those kept, and so are the grid's of a row whose stamp is the
    // one kept. What is found as kept by its cells is kept with the stamps
    // it has now.
    auto const firingCellsAsKept = [&](KeptAnswer& answer, bool keep) {
        if (firing.x0 > firing.x1 || firing.y0 > firing.y1) {
            if (keep) {
                answer.danger.clear();
                answer.grid.clear();
            }
            return true;
        }
        auto const width = static_cast<std::size_t>(firing.x1 - firing.x0 + 1);
        auto const rows = static_cast<std::size_t>(firing.y1 - firing.y0 + 1);
        auto const cells = width * rows;
        std::uint64_t const* const rowStamps = gridRowStamps.data() + firing.y0;
        thread_local std::vector<std::int64_t> laid;
        if (keep) {
            // Appended row by row: a list grown by a resize would have its
            // new cells zeroed only to be written over.
            answer.danger.clear();
            answer.grid.clear();
            answer.danger.reserve(cells);
            answer.grid.reserve(cells);
            answer.threatStamp = threatStamp;
            searchDanger.describe(answer.dangerLaid);
            answer.gridRows.assign(rowStamps, rowStamps + rows);
            for (std::int32_t y = firing.y0; y <= firing.y1; ++y) {
                std::int64_t const* const dangerRow = danger.data() + cellIndex(firing.x0, y);
                std::int32_t const* const gridRow = grid.data() + cellIndex(firing.x0, y);
                answer.danger.insert(answer.danger.end(), dangerRow, dangerRow + width);
                answer.grid.insert(answer.grid.end(), gridRow, gridRow + width);
            }
            return true;
        }
        if (answer.danger.size() != cells || answer.grid.size() != cells || answer.gridRows.size() != rows)
            return false;
        searchDanger.describe(laid);
        bool const dangerAsKept = threatStamp != 0 && answer.threatStamp == threatStamp && laid.front() == 1 &&
                                  laid == answer.dangerLaid;
        // Then, with every row's stamp the one kept, nothing is left to compare.
        if (dangerAsKept && std::equal(rowStamps, rowStamps + rows, answer.gridRows.data())) return true;
        std::int64_t const* keptDanger = answer.danger.data();
        std::int32_t const* keptGrid = answer.grid.data();
        std::uint64_t* keptRows = answer.gridRows.data();
        for (std::int32_t y = firing.y0; y <= firing.y1; ++y, keptDanger += width, keptGrid += width, ++keptRows) {
            std::int64_t const* const dangerRow = danger.data() + cellIndex(firing.x0, y);
            std::int32_t const* const gridRow = grid.data() + cellIndex(firing.x0, y);
            if (!dangerAsKept && !std::equal(dangerRow, dangerRow + width, keptDanger)) return false;
            std::uint64_t const stamp = rowStamps[y - firing.y0];
            if (*keptRows == stamp) continue;
            if (!std::equal(gridRow, gridRow + width, keptGrid)) return false;
            *keptRows = stamp;
        }
        if (!dangerAsKept && laid.front() == 1) {
            answer.threatStamp = threatStamp;
            answer.dangerLaid.swap(laid);
        }
        return true;
    };

    auto const optimal = [&](std::int32_t target) -> MapPoint {
        thread_local KeptAnswer unkept;
        KeptAnswer& answer = keptFire != nullptr ? keptFire->answer : unkept;
        bool const aimed = target >= 0;
        std::int32_t const aimX = aimed ? pieces[static_cast<std::size_t>(target)].x : 0;
        std::int32_t const aimY = aimed ? pieces[static_cast<std::size_t>(target)].y : 0;
        if (keptFire != nullptr && answer.known && answer.aimed == aimed && answer.aimX == aimX &&
            answer.aimY == aimY && firingCellsAsKept(answer, false))
            return play(answer);
        answer.known = false;
        if (keptFire != nullptr) {
            firingCellsAsKept(answer, true);
            answer.aimed = aimed;
            answer.aimX = aimX;
            answer.aimY = aimY;
        }
        // Two searches in one pass over the firing cells, x outer and y
        // inner: the best safe cell (no danger), by fire and then nearness
        // to the target, and, wanted only when no cell is safe, the best by
        // the danger a point of fire costs, then nearness. Each keeps its ties
        // since its last new best, and counts those before, which only use up
        // their draws; the draws are made after the pass, in their order: the
        // safe search's when a cell was safe, else the weighed one's, since
        // then the safe search drew nothing and the draws are those of the two
        // searches one after the other.
        std::int32_t const* const grid = this->grid.data();
        MapPoint safe{-1, -1};
        Key safeKey{};
        std::size_t safePassed = 0;
        thread_local std::vector<MapPoint> safeTies;
        safeTies.clear();
        MapPoint weighed{-1, -1};
        Key weighedKey{};
        std::size_t passedTies = 0;
        thread_local std::vector<MapPoint> ties;  // the weighed search's since its last new best
        ties.clear();
        // Most cells lose on their ratio alone, weight / fire above the
        // weighed best's: told by a product, since a division costs several
        // times one, with the checks of the bound made once per new best. A
        // cell of weight at least barFactor x its fire is passed by while the
        // fire is at most barFire; beyond, the product would not fit and so
        // the quotient cannot be above the bound either. Unset (the cell is
        // divided) where the signs leave it untold: then barFire is 0, which
        // no fire is at most. A weight below 0 is never passed by, since
        // barFactor x fire is at least 1.
        std::int64_t barFactor = 0;
        std::int64_t barFire = 0;
        auto const raiseBar = [&] {
            std::int64_t const bound = -weighedKey.first;
            if (bound >= 0 && bound != INT64_MAX) {
                barFactor = bound + 1;
                barFire = INT64_MAX / barFactor;
            } else {
                barFire = 0;
            }
        };
        // The maps and bounds held here: read through the captures, they
        // would be loaded again for every cell.
        std::int64_t const* const fires = fire.data();
        std::int64_t const* const dangers = danger.data();
        std::int32_t const x1 = firing.x1;
        std::int32_t const y0 = firing.y0;
        std::int32_t const y1 = firing.y1;
        auto const safeCell = [&](std::int32_t x, std::size_t cell, std::int64_t fireHere) {
            auto const y = static_cast<std::int32_t>(cell / kMapWidth);
            Key const key{fireHere, -fromPiece(target, x, y), 0};
            auto const order = key <=> safeKey;
            if (safe.x < 0 || order > 0) {
                safe = MapPoint{x, y};
                safeKey = key;
                safePassed += safeTies.size();
                safeTies.clear();
            } else if (order == 0) {
                safeTies.push_back(MapPoint{x, y});
            }
        };
        for (std::int32_t x = firing.x0; x <= x1; ++x) {
            std::size_t const end = cellIndex(x, y1);
            if (safe.x >= 0) {
                // A safe cell is found: the weighed search is wanted no more.
                // Whether a cell is free is asked last, of the few cells
                // left: the tests before it have no effect. The best safe
                // cell's fire is above 0, and so is any as high.
                for (std::size_t cell = cellIndex(x, y0); cell <= end; cell += kMapWidth) {
                    std::int64_t const fireHere = fires[cell];
                    if (fireHere >= safeKey.first && dangers[cell] == 0 && grid[cell] == kFreeCell)
                        safeCell(x, cell, fireHere);
                }
                continue;
            }
            // The weighed search goes on to the column's end after a first
            // safe cell: what it finds then is never read.
            for (std::size_t cell = cellIndex(x, y0); cell <= end; cell += kMapWidth) {
                std::int64_t const fireHere = fires[cell];
                if (fireHere <= 0) continue;
                std::int64_t const dangerHere = dangers[cell];
                std::int64_t const weight = saturatingMultiply(dangerHere, 1000);
                // Asked first, as most cells are passed by here: a safe cell
                // never is, since barFactor x fire is at least 1. Whether the
                // cell is free is asked of those left.
                if (fireHere <= barFire && weight >= barFactor * fireHere) continue;
                if (grid[cell] != kFreeCell) continue;
                if (dangerHere == 0) {
                    if (safe.x < 0 || fireHere >= safeKey.first) safeCell(x, cell, fireHere);
                    continue;
                }
                std::int64_t const first = -(weight / fireHere);
                if (weighed.x >= 0 && first < weighedKey.first) continue;
                auto const y = static_cast<std::int32_t>(cell / kMapWidth);
                Key const key{first, -fromPiece(target, x, y), 0};
                auto const order = key <=> weighedKey;
                if (weighed.x < 0 || order > 0) {
                    weighed = MapPoint{x, y};
                    weighedKey = key;
                    raiseBar();
                    passedTies += ties.size();
                    ties.clear();
                } else if (order == 0) {
                    ties.push_back(MapPoint{x, y});
                }
            }
        }
        if (safe.x >= 0) {
            answer.passed = safePassed;
            answer.best = safe;
            answer.ties.assign(safeTies.begin(), safeTies.end());
            answer.then = KeptAnswer::Then::Take;
        } else {
            answer.passed = passedTies;
            answer.best = weighed;
            answer.ties.assign(ties.begin(), ties.end());
            // The ties are as dangerous for their fire as the best.
            if (weighed.x < 0)
                answer.then = KeptAnswer::Then::Fallback;
            else if (saturatingMultiply(dangerAt(weighed.x, weighed.y), 1000) / fireAt(weighed.x, weighed.y) < 9999)
                answer.then = KeptAnswer::Then::Take;
            else
                answer.then = KeptAnswer::Then::DeadlyFirst;
        }
        answer.known = keptFire != nullptr;
        return play(answer);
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
