// The computer's choices behind a piece's movement strategy: the square
// farthest from danger, and the planet, ship or piece a troop carrier,
// boarding party or rammer goes for.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/threat_map.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::game::combat {
namespace {

constexpr std::uint8_t kAttackOrderKind = 2;

// Counts of the pieces whose corner is one cell, for the safe square.
struct CellCount {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t hostile = 0;
    std::int32_t own = 0;
};

std::int64_t chebyshev(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) noexcept {
    return std::max(std::llabs(ax - bx), std::llabs(ay - by));
}

// The scores of a column are summed this many at a time.
constexpr std::size_t kScoreLanes = 8;
using RootLanes = std::uint16_t __attribute__((vector_size(2 * kScoreLanes)));
using ScoreLanes = std::uint32_t __attribute__((vector_size(4 * kScoreLanes)));

// The roots of k x d^2 for every square d^2 on the map. They depend on the
// weight alone, and the few weights met recur through a battle and from
// battle to battle, so the tables are kept. A weight whose roots all fit in
// 16 bits (every weight of a few pieces to a cell) has them all worked out at
// once, laid out so that the roots for a column of squares are read as one
// run; a larger one keeps 64-bit roots, -1 where not yet worked out.
class RootTables {
public:
    static constexpr std::size_t kLargestSquare =
        std::size_t{kLastColumn} * kLastColumn + std::size_t{kLastRow} * kLastRow;
    // The largest weight whose roots are all below 2^16.
    static constexpr std::uint64_t kLargestNarrowWeight = (std::uint64_t{1} << 32) / kLargestSquare;
    static_assert(kLargestNarrowWeight * kLargestSquare < (std::uint64_t{1} << 32));

    // Makes room for a call's tables: every table handed out stays put until
    // the next call.
    static void startCall(std::size_t weights) {
        if (narrow().size() + wide().size() + weights > kKeptWeights) {
            narrow().clear();
            wide().clear();
        }
    }

    // A narrow table holds a row for each column of a counted cell's
    // square less its own, -kLastColumn..kLastColumn, at kLastColumn plus
    // the difference; in a row, the root for each row of the square less
    // the cell's, -kLastRow..kLastRow, at kLastRow plus the difference. The
    // roots of a column of squares, top to bottom, lie one after another,
    // and a column's row starts kRowSpan after the one before. The rows run
    // on past the last difference (0 there) so that a column may be read in
    // whole blocks of lanes.
    static constexpr std::size_t kRowSpan =
        ((2 * std::size_t{kLastRow} + 1 + kScoreLanes - 1) / kScoreLanes + 1) * kScoreLanes;
    static constexpr std::size_t kNarrowRows = 2 * std::size_t{kLastColumn} + 1;

    static std::uint16_t const* narrowOf(std::uint64_t weight) {
        std::vector<Narrow>& tables = narrow();
        for (Narrow& table : tables)
            if (table.weight == weight) return table.roots.data();
        // The roots rise with the square: each goes on from the one before.
        thread_local std::vector<std::uint16_t> bySquare(kLargestSquare + 1, 0);
        std::uint64_t root = 0;
        for (std::size_t square = 0; square <= kLargestSquare; ++square) {
            std::uint64_t const value = weight * square;
            while ((root + 1) * (root + 1) <= value) ++root;
            bySquare[square] = static_cast<std::uint16_t>(root);
        }
        Narrow& made = tables.emplace_back(Narrow{weight, std::vector<std::uint16_t>(kRowSpan * kNarrowRows, 0)});
        auto const apart = [](std::size_t at, std::size_t middle) { return at < middle ? middle - at : at - middle; };
        for (std::size_t across = 0; across < kNarrowRows; ++across) {
            std::size_t const columns = apart(across, kLastColumn);
            for (std::size_t down = 0; down <= 2 * static_cast<std::size_t>(kLastRow); ++down) {
                std::size_t const rows = apart(down, kLastRow);
                made.roots[across * kRowSpan + down] = bySquare[columns * columns + rows * rows];
            }
        }
        return made.roots.data();
    }

    static std::int64_t* wideOf(std::uint64_t weight) {
        std::vector<Wide>& tables = wide();
        for (Wide& table : tables)
            if (table.weight == weight) return table.roots.data();
        tables.push_back(Wide{weight, std::vector<std::int64_t>(kLargestSquare + 1, -1)});
        return tables.back().roots.data();
    }

private:
    static constexpr std::size_t kKeptWeights = 64;
    struct Narrow {
        std::uint64_t weight = 0;
        std::vector<std::uint16_t> roots;
    };
    struct Wide {
        std::uint64_t weight = 0;
        std::vector<std::int64_t> roots;
    };
    static std::vector<Narrow>& narrow() {
        thread_local std::vector<Narrow> tables;
        return tables;
    }
    static std::vector<Wide>& wide() {
        thread_local std::vector<Wide> tables;
        return tables;
    }
};

struct RootsOfWeight {
    std::int64_t* roots = nullptr;
    std::uint64_t weight = 0;
};

// The scores of the squares in x0..x1, y0..y1, column by column (x outer,
// y inner), each the sum over the counted cells of the root of its weight
// times the square of the distance. Summed a counted cell at a time, down
// one column after another: the distance across stays the same down a
// column, and whole numbers add up to the same sum in any order.
template <typename Score, typename RootsOf>
void addScores(std::vector<Score>& scores, std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
               std::span<CellCount const> counts, RootsOf rootsOf) {
    auto const rows = static_cast<std::size_t>(y1 - y0 + 1);
    scores.assign(rows * static_cast<std::size_t>(x1 - x0 + 1), 0);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        auto const rootAt = rootsOf(i);
        std::int64_t const cx = counts[i].x;
        std::int64_t const cy = counts[i].y;
        Score* column = scores.data();
        for (std::int32_t x = x0; x <= x1; ++x, column += rows) {
            std::int64_t const dx = cx - x;
            std::int64_t const across = dx * dx;
            for (std::int32_t y = y0; y <= y1; ++y) {
                std::int64_t const dy = cy - y;
                column[y - y0] += static_cast<Score>(rootAt(static_cast<std::size_t>(across + dy * dy)));
            }
        }
    }
}

// addScores from the narrow tables, `stride` scores to a column (the rows
// rounded up to whole blocks of lanes; those past the last row are left
// over). Every counted cell's roots for a column of squares lie one after
// another at the same offset from its own start, so a block of a column's
// scores is summed in lanes over all the cells at once, kept in registers.
// `largest[place]` is the largest root of the table at that place: the cells
// are taken in runs whose largest roots add up to less than 2^16, a run's
// roots summed in 16-bit lanes and only its sum widened.
void addNarrowScores(std::vector<std::uint32_t>& scores, std::size_t stride, std::int32_t x0, std::int32_t x1,
                     std::int32_t y0, std::span<CellCount const> counts, std::uint16_t const* const* roots,
                     std::uint32_t const* largest, std::uint32_t const* places) {
    // Each cell's roots for column 0 and row y0, row x of its table past
    // its own column: the column x of squares is kRowSpan x x further on.
    thread_local std::vector<std::uint16_t const*> starts(kMapCells);
    // The end of each run, in starts.
    thread_local std::vector<std::size_t> runEnds;
    runEnds.clear();
    std::uint32_t runLargest = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        std::uint32_t const cellLargest = largest[places[i]];
        if (runLargest + cellLargest > 0xFFFFU) {
            runEnds.push_back(i);
            runLargest = 0;
        }
        runLargest += cellLargest;
        starts[i] = roots[places[i]] + static_cast<std::size_t>(kLastColumn - counts[i].x) * RootTables::kRowSpan +
                    static_cast<std::size_t>(y0 - counts[i].y + kLastRow);
    }
    runEnds.push_back(counts.size());
    scores.resize(stride * static_cast<std::size_t>(x1 - x0 + 1));
    std::uint16_t const* const* const first = starts.data();
    std::uint32_t* column = scores.data();
    for (std::int32_t x = x0; x <= x1; ++x, column += stride) {
        for (std::size_t block = 0; block < stride; block += kScoreLanes) {
            std::size_t const offset = static_cast<std::size_t>(x) * RootTables::kRowSpan + block;
            ScoreLanes sum{};
            std::uint16_t const* const* start = first;
            for (std::size_t const runEnd : runEnds) {
                RootLanes run{};
                for (std::uint16_t const* const* const end = first + runEnd; start != end; ++start) {
                    RootLanes rootLanes;
                    std::memcpy(&rootLanes, *start + offset, sizeof rootLanes);
                    run += rootLanes;
                }
                sum += __builtin_convertvector(run, ScoreLanes);
            }
            std::memcpy(column + block, &sum, sizeof sum);
        }
    }
}

// The square with the highest score, scanned x outer and y inner, the first
// of equals; none of the cells of a hostile piece scores. A column's scores
// start `stride` after the one before. A cell counted by the call has its
// slot in `slotOf` at `stamp` or above.
template <typename Score>
MapPoint bestScored(MapPoint start, std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                    std::size_t stride, std::span<CellCount const> counts, std::vector<std::uint64_t> const& slotOf,
                    std::uint64_t stamp, std::vector<Score> const& scores) {
    MapPoint best = start;
    std::int64_t bestScore = -1;
    for (std::int32_t x = x0; x <= x1; ++x) {
        Score const* score = scores.data() + static_cast<std::size_t>(x - x0) * stride;
        for (std::int32_t y = y0; y <= y1; ++y, ++score) {
            std::uint64_t const slot = slotOf[static_cast<std::size_t>(y * kMapWidth + x)];
            bool const taken = slot >= stamp && counts[static_cast<std::size_t>(slot - stamp)].hostile != 0;
            auto const value = taken ? std::int64_t{0} : static_cast<std::int64_t>(*score);
            if (value > bestScore) {
                bestScore = value;
                best = MapPoint{x, y};
            }
        }
    }
    return best;
}

}  // namespace

std::uint64_t safeSquareRoot(std::uint64_t value) noexcept {
    if (value < 2) return value;
    // 2^ceil(bits / 2) is never below the root; Newton's steps then fall
    // toward it and stop at the floor.
    std::uint64_t root = std::uint64_t{1} << ((std::bit_width(value) + 1) / 2);
    for (;;) {
        std::uint64_t const next = (root + value / root) / 2;
        if (next >= root) return root;
        root = next;
    }
}

MapPoint Battle::safeSquare(std::int32_t index) const {
    Piece const& mover = pieces.at(static_cast<std::size_t>(index));
    // A piece with no movement left reaches its own square alone (or, off
    // the map, none): that is the answer, whatever the scores.
    if (mover.movementLeft <= 0) return MapPoint{mover.x, mover.y};
    // The lists below are kept between calls with their room: every move of
    // a piece that keeps out of harm's way asks for the square. The cells'
    // counts have room for every cell, as many as a call may count, and are
    // written in place rather than pushed (a call counts a few hundred); the
    // first `counted` are this call's. The same for the lists by cell below.
    thread_local std::vector<CellCount> cells(kMapCells);
    std::size_t counted = 0;
    // The slot of each cell counted, stamped with the call: the call's stamp
    // plus the slot. Stamps rise from call to call, so a cell below this
    // call's stamp has not been counted yet and nothing is set back.
    thread_local std::vector<std::uint64_t> slotOf(kMapCells, 0);
    thread_local std::uint64_t calls = 0;
    std::uint64_t const stamp = ++calls << 32;
    // How each owner's pieces count, asked once per owner: every piece other
    // than an obstacle counts by its owner alone.
    enum Weighs : std::uint8_t { kNotAsked, kOwn, kHostile, kNotCounted };
    detail::HostileTo hostileTo(*state, mover.owner);
    auto const weighsOf = [&](EmpireId owner) {
        if (owner == mover.owner) return kOwn;
        if (owner.isNone() && mover.owner.isSome()) return kNotCounted;
        return hostileTo(owner) ? kHostile : kNotCounted;
    };
    std::array<Weighs, 64> byOwner{};
    LivePieceWalk const walk(*this);
    for (std::size_t place = 0;; ++place) {
        std::size_t const at = walk.pieceAt(place);
        if (at >= pieces.size()) break;
        Piece const& piece = pieces[at];
        if (piece.alive == 0) continue;
        Weighs weighs = kHostile;
        if (piece.kind != PieceKind::Obstacle) {
            auto const owner = static_cast<std::uint32_t>(piece.owner.value);
            if (owner < byOwner.size()) {
                Weighs& known = byOwner[owner];
                if (known == kNotAsked) known = weighsOf(piece.owner);
                weighs = known;
            } else {
                weighs = weighsOf(piece.owner);
            }
            if (weighs == kNotCounted) continue;
        }
        if (static_cast<std::uint32_t>(piece.x) > std::uint32_t{kLastColumn} ||
            static_cast<std::uint32_t>(piece.y) > std::uint32_t{kLastRow})
            continue;
        std::uint64_t& slot = slotOf[static_cast<std::size_t>(piece.y * kMapWidth + piece.x)];
        if (slot < stamp) {
            cells[counted] = CellCount{piece.x, piece.y, 0, 0};
            slot = stamp + counted++;
        }
        CellCount& count = cells[static_cast<std::size_t>(slot - stamp)];
        (weighs == kHostile ? count.hostile : count.own) += 1;
    }

    std::span<CellCount const> const counts(cells.data(), counted);

    std::int32_t const reach = std::max(mover.movementLeft, 0);
    std::int32_t const x0 = std::max(mover.x - reach, 0);
    std::int32_t const x1 = std::min(mover.x + reach, kLastColumn);
    std::int32_t const y0 = std::max(mover.y - reach, 0);
    std::int32_t const y1 = std::min(mover.y + reach, kLastRow);
    if (x0 > x1 || y0 > y1) return MapPoint{mover.x, mover.y};

    // Each occupied cell weighs 10 per square of distance for every hostile
    // piece on it, else 3 for every own piece: the root of k x d^2. Each
    // cell is given the place of its weight among the call's distinct
    // weights; most cells hold one piece or a few, so the places of the
    // weights of up to kFew hostile or own pieces are kept by their number.
    constexpr std::int64_t kFew = 16;
    std::array<std::int32_t, kFew> hostilePlace;
    std::array<std::int32_t, kFew> ownPlace;
    hostilePlace.fill(-1);
    ownPlace.fill(-1);
    thread_local std::vector<std::uint32_t> placeOf(kMapCells);
    thread_local std::vector<std::uint64_t> distinct;
    distinct.clear();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        CellCount const& count = counts[i];
        bool const hostile = count.hostile > 0;
        std::int64_t const crowd = hostile ? count.hostile : count.own;
        std::int32_t* const kept =
            crowd >= 0 && crowd < kFew ? &(hostile ? hostilePlace : ownPlace)[static_cast<std::size_t>(crowd)] : nullptr;
        if (kept != nullptr && *kept >= 0) {
            placeOf[i] = static_cast<std::uint32_t>(*kept);
            continue;
        }
        std::uint64_t const weight = hostile ? static_cast<std::uint64_t>(100 * crowd * crowd)
                                             : static_cast<std::uint64_t>(9 * crowd * crowd);
        auto const found = std::find(distinct.begin(), distinct.end(), weight);
        auto const place = static_cast<std::uint32_t>(found - distinct.begin());
        if (found == distinct.end()) distinct.push_back(weight);
        if (kept != nullptr) *kept = static_cast<std::int32_t>(place);
        placeOf[i] = place;
    }
    RootTables::startCall(distinct.size());
    MapPoint const start{mover.x, mover.y};
    bool const narrow = std::all_of(distinct.begin(), distinct.end(), [](std::uint64_t weight) {
        return weight <= RootTables::kLargestNarrowWeight;
    });
    std::uint32_t const* const places = placeOf.data();
    if (narrow) {
        thread_local std::vector<std::uint16_t const*> tables;
        tables.clear();
        thread_local std::vector<std::uint32_t> largest;
        largest.clear();
        for (std::uint64_t const weight : distinct) {
            tables.push_back(RootTables::narrowOf(weight));
            largest.push_back(static_cast<std::uint32_t>(safeSquareRoot(weight * RootTables::kLargestSquare)));
        }
        std::uint16_t const* const* const roots = tables.data();
        // Fewer than 2^16 roots below 2^16 each: the sums fit 32 bits.
        thread_local std::vector<std::uint32_t> scores;
        auto const rows = static_cast<std::size_t>(y1 - y0 + 1);
        std::size_t const stride = (rows + kScoreLanes - 1) / kScoreLanes * kScoreLanes;
        addNarrowScores(scores, stride, x0, x1, y0, counts, roots, largest.data(), places);
        return bestScored(start, x0, x1, y0, y1, stride, counts, slotOf, stamp, scores);
    }
    thread_local std::vector<RootsOfWeight> tables;
    tables.clear();
    for (std::uint64_t const weight : distinct) tables.push_back(RootsOfWeight{RootTables::wideOf(weight), weight});
    thread_local std::vector<std::uint64_t> scores;
    addScores(scores, x0, x1, y0, y1, counts, [places](std::size_t i) {
        RootsOfWeight const of = tables[places[i]];
        return [of](std::size_t square) {
            std::int64_t& root = of.roots[square];
            if (root < 0) root = static_cast<std::int64_t>(safeSquareRoot(of.weight * square));
            return static_cast<std::uint64_t>(root);
        };
    });
    return bestScored(start, x0, x1, y0, y1, static_cast<std::size_t>(y1 - y0 + 1), counts, slotOf, stamp,
                      scores);
}

std::int32_t Battle::landingTarget(std::int32_t index) const {
    Piece const& lander = pieces.at(static_cast<std::size_t>(index));
    if (lander.owner.isNone()) return -1;
    std::int32_t ordered = -1;
    std::int32_t largest = -1;
    std::int64_t largestPopulation = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece const& planet = pieces[i];
        if (planet.alive == 0 || planet.kind != PieceKind::Planet || planet.owner.isNone() ||
            planet.owner == lander.owner || !state->hostileEitherWay(lander.owner, planet.owner))
            continue;
        auto const candidate = static_cast<std::int32_t>(i);
        if (std::any_of(lander.vehicle.orders.begin(), lander.vehicle.orders.end(), [&](Order const& order) {
                return order.kind == kAttackOrderKind && order.object == planet.objectId.value;
            }))
            ordered = candidate;
        std::int64_t population = 0;
        for (PopulationGroup const& group : planet.population) population += group.amount;
        if (population > largestPopulation) {
            largestPopulation = population;
            largest = candidate;
        }
    }
    return ordered >= 0 ? ordered : largest;
}

namespace {

// The enemy vehicle with the latest hull, then the nearest, then the first.
template <typename Eligible>
std::int32_t largestHullTarget(Battle const& battle, std::int32_t index, Eligible eligible) {
    Piece const& hunter = battle.pieces[static_cast<std::size_t>(index)];
    if (hunter.owner.isNone()) return -1;
    std::int32_t best = -1;
    std::int32_t bestHull = 0;
    std::int64_t bestDistance = 0;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& prey = battle.pieces[i];
        auto const candidate = static_cast<std::int32_t>(i);
        if (prey.alive == 0 || prey.kind != PieceKind::Vehicle || prey.owner.isNone() || prey.owner == hunter.owner ||
            !battle.state->hostileEitherWay(hunter.owner, prey.owner) || !eligible(candidate))
            continue;
        std::int32_t const hull = battle.hullOf(candidate);
        std::int64_t const distance = chebyshev(hunter.x, hunter.y, prey.x, prey.y);
        if (best < 0 || hull > bestHull || (hull == bestHull && distance < bestDistance)) {
            best = candidate;
            bestHull = hull;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::int32_t Battle::boardingTarget(std::int32_t index) const {
    std::int64_t const attack = rules->vehicleAbilitySum(*state, pieces.at(static_cast<std::size_t>(index)).vehicle,
                                                         AbilityType::BoardingAttack);
    return largestHullTarget(*this, index, [&](std::int32_t candidate) {
        return pieces[static_cast<std::size_t>(candidate)].shields == 0 && boardingStrength(candidate) < attack;
    });
}

std::int32_t Battle::ramTarget(std::int32_t index) const {
    Piece const& rammer = pieces.at(static_cast<std::size_t>(index));
    if (rammer.kind == PieceKind::UnitGroup && rammer.vehicleType == VehicleType::Drone) {
        std::int32_t const target = rammer.droneTarget;
        if (target < 0 || static_cast<std::size_t>(target) >= pieces.size() || !isOnMap(target)) return -1;
        return target;
    }
    return largestHullTarget(*this, index, [](std::int32_t) { return true; });
}

}  // namespace vastrel::game::combat
