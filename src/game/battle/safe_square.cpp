// The square a piece that keeps out of harm's way moves to: within its
// reach, the one farthest from hostile pieces and nearest its own.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/threat_map.h"
#include "game/model/game_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vastrel::game::combat {
namespace {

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
    // a later call makes room. Returns the number of times room was made
    // (never 0): a table handed out since it was last this stays put.
    static std::uint64_t startCall() {
        thread_local std::uint64_t cleared = 1;
        if (narrow().size() + wide().size() > kKeptWeights) {
            narrow().clear();
            wide().clear();
            ++cleared;
        }
        return cleared;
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

// A counted cell is kept at its spot, x x kRowSpan + y: the spot of a
// narrow table's roots for the cell's column of squares then lies as far
// before a fixed place as the cell's spot is above 0.
constexpr std::size_t kRowSpan = RootTables::kRowSpan;
constexpr std::size_t kSpots = std::size_t{kLastColumn} * kRowSpan + std::size_t{kLastRow} + 1;

[[nodiscard]] constexpr std::size_t spotOf(std::int32_t x, std::int32_t y) noexcept {
    return static_cast<std::size_t>(x) * kRowSpan + static_cast<std::size_t>(y);
}

// What the pieces counted on a cell come to: the hostile ones in the high
// half, the own ones in the low. A piece adds its step.
constexpr std::uint64_t kOwnStep = 1;
constexpr std::uint64_t kHostileStep = std::uint64_t{1} << 32;

[[nodiscard]] constexpr std::int64_t hostileOf(std::uint64_t crowds) noexcept {
    return static_cast<std::int64_t>(crowds >> 32);
}
[[nodiscard]] constexpr std::int64_t ownOf(std::uint64_t crowds) noexcept {
    return static_cast<std::int64_t>(crowds & 0xFFFFFFFFU);
}

// Each occupied cell weighs 10 per square of distance for every hostile
// piece on it, else 3 for every own piece: the root of k x d^2.
[[nodiscard]] constexpr std::uint64_t weightOf(std::uint64_t crowds) noexcept {
    std::int64_t const hostile = hostileOf(crowds);
    std::int64_t const own = ownOf(crowds);
    return hostile > 0 ? static_cast<std::uint64_t>(100 * hostile * hostile)
                       : static_cast<std::uint64_t>(9 * own * own);
}

// The narrow table of a weight and the largest root in it.
struct NarrowWeight {
    std::uint16_t const* roots = nullptr;
    std::uint32_t largest = 0;
};

// The narrow tables of the cells' weights by what the cell holds. Most
// cells hold one piece or a few, so the tables of up to kFew hostile or own
// pieces are kept by their number, from call to call while the tables stay.
class CrowdWeights {
public:
    // Forgets the tables kept unless RootTables::startCall gave `tables`
    // when they were kept.
    void startCall(std::uint64_t tables) noexcept {
        if (tables == tables_) return;
        few_ = {};
        tables_ = tables;
    }

    // No roots when the weight is too large for a narrow table.
    [[gnu::always_inline]] NarrowWeight of(std::uint64_t crowds) {
        std::uint64_t const hostile = crowds >> 32;
        std::uint64_t const crowd = hostile != 0 ? hostile : crowds & 0xFFFFFFFFU;
        if (crowd < kFew) {
            NarrowWeight const& kept = few_[hostile != 0 ? crowd : kFew + crowd];
            if (kept.roots != nullptr) return kept;
        }
        return find(crowds);
    }

private:
    static constexpr std::uint64_t kFew = 16;

    [[gnu::noinline]] NarrowWeight find(std::uint64_t crowds) {
        std::uint64_t const weight = weightOf(crowds);
        if (weight > RootTables::kLargestNarrowWeight) return {};
        NarrowWeight const found{RootTables::narrowOf(weight),
                                 static_cast<std::uint32_t>(safeSquareRoot(weight * RootTables::kLargestSquare))};
        std::uint64_t const hostile = crowds >> 32;
        std::uint64_t const crowd = hostile != 0 ? hostile : crowds & 0xFFFFFFFFU;
        if (crowd < kFew) few_[hostile != 0 ? crowd : kFew + crowd] = found;
        return found;
    }

    std::array<NarrowWeight, 2 * kFew> few_{};
    std::uint64_t tables_ = 0;
};

// The scores of a window of a few columns of up to kFewRows squares each,
// `kFewRows` scores to a column: each the sum over the counted cells of the
// root of its weight times the square of the distance. Every cell's roots
// for a column of squares lie one after another, so each column's scores
// are summed over the cells in lanes kept in registers, widened as they are
// read (fewer than 2^16 roots below 2^16 each: the sums fit 32 bits). False,
// with nothing summed, when a cell weighs too much for a narrow table.
constexpr std::size_t kFewRows = 4;

template <std::size_t kColumns>
[[gnu::noinline]] bool addFewScores(std::vector<std::uint32_t>& scores, std::int32_t x0, std::int32_t y0,
                                    std::span<std::uint32_t const> spots, std::uint64_t const* crowdsAt,
                                    CrowdWeights& weights) {
    static_assert(kColumns >= 1 && kColumns <= 3);
    // Where each cell's roots for the window's first column start, past
    // its table's start, less its spot.
    std::size_t const first = spotOf(kLastColumn + x0, y0 + kLastRow);
    scores.resize(kColumns * kFewRows);
#if defined(__SSE2__)
    __m128i const zero = _mm_setzero_si128();
    __m128i sum0 = zero;
    __m128i sum1 = zero;
    __m128i sum2 = zero;
    for (std::uint32_t const spot : spots) {
        std::uint16_t const* const roots = weights.of(crowdsAt[spot]).roots;
        if (roots == nullptr) return false;
        std::uint16_t const* const column = roots + (first - spot);
        auto const read = [column, zero](std::size_t c) {
            return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(column + c * kRowSpan)), zero);
        };
        sum0 = _mm_add_epi32(sum0, read(0));
        if constexpr (kColumns > 1) sum1 = _mm_add_epi32(sum1, read(1));
        if constexpr (kColumns > 2) sum2 = _mm_add_epi32(sum2, read(2));
    }
    auto* const to = reinterpret_cast<__m128i*>(scores.data());
    _mm_storeu_si128(to, sum0);
    if constexpr (kColumns > 1) _mm_storeu_si128(to + 1, sum1);
    if constexpr (kColumns > 2) _mm_storeu_si128(to + 2, sum2);
#else
    std::array<std::uint32_t, kColumns * kFewRows> sums{};
    for (std::uint32_t const spot : spots) {
        std::uint16_t const* const roots = weights.of(crowdsAt[spot]).roots;
        if (roots == nullptr) return false;
        std::uint16_t const* const column = roots + (first - spot);
        for (std::size_t c = 0; c < kColumns; ++c)
            for (std::size_t row = 0; row < kFewRows; ++row) sums[c * kFewRows + row] += column[c * kRowSpan + row];
    }
    std::copy(sums.begin(), sums.end(), scores.begin());
#endif
    return true;
}

// The same for any window, `stride` scores to a column (the rows rounded up
// to whole blocks of lanes; those past the last row are left over). A
// block of a column's scores is summed in lanes over all the cells at once.
// The cells are taken in runs whose largest roots add up to less than 2^16,
// a run's roots summed in 16-bit lanes and only its sum widened.
bool addNarrowScores(std::vector<std::uint32_t>& scores, std::size_t stride, std::int32_t x0, std::int32_t x1,
                     std::int32_t y0, std::span<std::uint32_t const> spots, std::uint64_t const* crowdsAt,
                     CrowdWeights& weights) {
    // Each cell's roots for column 0 and row y0.
    thread_local std::vector<std::uint16_t const*> starts(kMapCells);
    // The end of each run, in starts.
    thread_local std::vector<std::size_t> runEnds;
    runEnds.clear();
    std::size_t const first = spotOf(kLastColumn, y0 + kLastRow);
    std::uint32_t runLargest = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        NarrowWeight const weight = weights.of(crowdsAt[spots[i]]);
        if (weight.roots == nullptr) return false;
        if (runLargest + weight.largest > 0xFFFFU) {
            runEnds.push_back(i);
            runLargest = 0;
        }
        runLargest += weight.largest;
        starts[i] = weight.roots + (first - spots[i]);
    }
    runEnds.push_back(spots.size());
    scores.resize(stride * static_cast<std::size_t>(x1 - x0 + 1));
    std::uint16_t const* const* const firstStart = starts.data();
    std::uint32_t* column = scores.data();
    for (std::int32_t x = x0; x <= x1; ++x, column += stride) {
        for (std::size_t block = 0; block < stride; block += kScoreLanes) {
            std::size_t const offset = static_cast<std::size_t>(x) * kRowSpan + block;
            ScoreLanes sum{};
            std::uint16_t const* const* start = firstStart;
            for (std::size_t const runEnd : runEnds) {
                RootLanes run{};
                for (std::uint16_t const* const* const end = firstStart + runEnd; start != end; ++start) {
                    RootLanes rootLanes;
                    std::memcpy(&rootLanes, *start + offset, sizeof rootLanes);
                    run += rootLanes;
                }
                sum += __builtin_convertvector(run, ScoreLanes);
            }
            std::memcpy(column + block, &sum, sizeof sum);
        }
    }
    return true;
}

// The same from the wide tables, a cell at a time, for the weights too large
// for narrow ones: down one column after another, the distance across
// staying the same down a column; whole numbers add up to the same sum in
// any order.
void addWideScores(std::vector<std::uint64_t>& scores, std::int32_t x0, std::int32_t x1, std::int32_t y0,
                   std::int32_t y1, std::span<std::uint32_t const> spots, std::uint64_t const* crowdsAt) {
    auto const rows = static_cast<std::size_t>(y1 - y0 + 1);
    scores.assign(rows * static_cast<std::size_t>(x1 - x0 + 1), 0);
    for (std::uint32_t const spot : spots) {
        std::uint64_t const weight = weightOf(crowdsAt[spot]);
        std::int64_t* const roots = RootTables::wideOf(weight);
        auto const cx = static_cast<std::int64_t>(spot / kRowSpan);
        auto const cy = static_cast<std::int64_t>(spot % kRowSpan);
        std::uint64_t* column = scores.data();
        for (std::int32_t x = x0; x <= x1; ++x, column += rows) {
            std::int64_t const dx = cx - x;
            std::int64_t const across = dx * dx;
            for (std::int32_t y = y0; y <= y1; ++y) {
                std::int64_t const dy = cy - y;
                auto const square = static_cast<std::size_t>(across + dy * dy);
                std::int64_t& root = roots[square];
                if (root < 0) root = static_cast<std::int64_t>(safeSquareRoot(weight * square));
                column[y - y0] += static_cast<std::uint64_t>(root);
            }
        }
    }
}

// The step each owner's pieces count by, asked once per owner: every piece
// other than an obstacle counts by its owner alone, and those that do not
// count step by 0.
class OwnerSteps {
public:
    static constexpr std::uint64_t kNotAsked = ~std::uint64_t{0};

    OwnerSteps(GameState const& state, EmpireId side) noexcept : hostileTo_(state, side), side_(side) {
        byOwner_.fill(kNotAsked);
    }

    // kNotAsked until asked.
    [[nodiscard]] std::uint64_t known(EmpireId owner) const noexcept {
        auto const slot = static_cast<std::uint32_t>(owner.value);
        return slot < byOwner_.size() ? byOwner_[slot] : kNotAsked;
    }

    [[gnu::noinline]] std::uint64_t ask(EmpireId owner) {
        std::uint64_t const step = owner == side_                        ? kOwnStep
                                   : owner.isNone() && side_.isSome()    ? std::uint64_t{0}
                                   : hostileTo_(owner)                   ? kHostileStep
                                                                         : std::uint64_t{0};
        auto const slot = static_cast<std::uint32_t>(owner.value);
        if (slot < byOwner_.size()) byOwner_[slot] = step;
        return step;
    }

private:
    detail::HostileTo hostileTo_;
    EmpireId side_;
    std::array<std::uint64_t, 64> byOwner_;
};

// Adds the step of every live piece on the map that counts to the crowds of
// its corner's spot, listing each spot as it is first counted; returns how
// many were listed.
[[gnu::noinline]] std::size_t countCrowds(Battle const& battle, OwnerSteps& steps, std::uint64_t* crowdsAt, std::uint32_t* listed) {
    Piece const* const pieces = battle.pieces.data();
    std::size_t const total = battle.pieces.size();
    std::size_t counted = 0;
    LivePieceWalk const walk(battle);
    for (std::size_t place = 0;; ++place) {
        std::size_t const at = walk.pieceAt(place);
        if (at >= total) break;
        Piece const& piece = pieces[at];
        if (piece.alive == 0) continue;
        std::uint64_t step = kHostileStep;
        if (piece.kind != PieceKind::Obstacle) {
            step = steps.known(piece.owner);
            // Not asked yet, or not counted.
            if (step + 1 <= 1) {
                if (step == 0) continue;
                step = steps.ask(piece.owner);
                if (step == 0) continue;
            }
        }
        if (static_cast<std::uint32_t>(piece.x) > std::uint32_t{kLastColumn} ||
            static_cast<std::uint32_t>(piece.y) > std::uint32_t{kLastRow})
            continue;
        std::size_t const spot = spotOf(piece.x, piece.y);
        std::uint64_t& crowd = crowdsAt[spot];
        if (crowd == 0) listed[counted++] = static_cast<std::uint32_t>(spot);
        crowd += step;
    }
    return counted;
}

thread_local bool safeCrowdsKept = true;
// The fewest pieces for which the crowds are kept.
thread_local std::size_t keptCrowdPieces = kKeptCrowdPieces;

// The step the owner's pieces count by, asked of `steps` and noted among
// the owners the kept crowds were counted with.
// An owner `steps` knows was noted when it was first asked.
std::uint64_t noteStep(Battle::SafeCrowds& kept, OwnerSteps& steps, EmpireId owner) {
    std::uint64_t step = steps.known(owner);
    if (step != OwnerSteps::kNotAsked) return step;
    step = steps.ask(owner);
    for (auto const& entry : kept.steps)
        if (entry.first == owner) return step;
    kept.steps.emplace_back(owner, step);
    return step;
}

// What countCrowds adds for the piece: its step at its corner's spot, or
// nothing.
Battle::SafeCrowds::Counted countOf(Battle::SafeCrowds& kept, OwnerSteps& steps, Piece const& piece) {
    if (piece.alive == 0) return {};
    std::uint64_t const step = piece.kind == PieceKind::Obstacle ? kHostileStep : noteStep(kept, steps, piece.owner);
    if (step == 0 || static_cast<std::uint32_t>(piece.x) > std::uint32_t{kLastColumn} ||
        static_cast<std::uint32_t>(piece.y) > std::uint32_t{kLastRow})
        return {};
    return {static_cast<std::uint32_t>(spotOf(piece.x, piece.y)), step};
}

// The piece counted again as it stands: its old count taken off its spot,
// the new one added, and the spots listed as their crowds leave or reach 0.
void recount(Battle::SafeCrowds& kept, OwnerSteps& steps, Piece const& piece, std::size_t index) {
    Battle::SafeCrowds::Counted const now = countOf(kept, steps, piece);
    Battle::SafeCrowds::Counted& was = kept.counted[index];
    if (now == was) return;
    if (was.step != 0) {
        std::uint64_t& crowd = kept.crowdsAt[was.spot];
        crowd -= was.step;
        if (crowd == 0) {
            std::uint32_t const place = kept.placeOf[was.spot];
            std::uint32_t const last = kept.spots.back();
            kept.spots[place] = last;
            kept.placeOf[last] = place;
            kept.spots.pop_back();
        }
    }
    if (now.step != 0) {
        std::uint64_t& crowd = kept.crowdsAt[now.spot];
        if (crowd == 0) {
            kept.placeOf[now.spot] = static_cast<std::uint32_t>(kept.spots.size());
            kept.spots.push_back(now.spot);
        }
        crowd += now.step;
    }
    was = now;
}

// The side's kept crowds brought up to date: counted afresh when an
// owner's step, an owner or the lists are not what they were counted with,
// else the pieces the events since name and those put in since again.
Battle::SafeCrowds& keptCrowds(Battle const& battle, EmpireId side) {
    std::vector<Battle::SafeCrowds>& all = battle.safeCrowds;
    auto found = std::find_if(all.begin(), all.end(), [&](Battle::SafeCrowds const& kept) { return kept.side == side; });
    if (found == all.end()) {
        all.emplace_back();
        found = all.end() - 1;
        found->side = side;
    }
    Battle::SafeCrowds& kept = *found;
    std::vector<Piece> const& pieces = battle.pieces;
    std::vector<BattleRecord::Event> const& events = battle.record.events;
    // The owners noted are asked first; an owner the counting then finds
    // asked is among them, and any other is noted as it is first asked.
    std::optional<OwnerSteps> steps(std::in_place, *battle.state, side);
    bool const stepsHold = std::all_of(kept.steps.begin(), kept.steps.end(), [&](auto const& entry) {
        std::uint64_t step = steps->known(entry.first);
        if (step == OwnerSteps::kNotAsked) step = steps->ask(entry.first);
        return step == entry.second;
    });
    if (!kept.known || !stepsHold || kept.ownersOf != battle.ownersWritten || kept.piecesOf > pieces.size() ||
        kept.eventsRead > events.size()) {
        kept.crowdsAt.assign(kSpots, 0);
        kept.placeOf.assign(kSpots, 0);
        kept.spots.clear();
        kept.counted.clear();
        kept.recounted.clear();
        kept.refreshes = 0;
        kept.steps.clear();
        kept.piecesOf = 0;
        kept.eventsRead = events.size();
        kept.ownersOf = battle.ownersWritten;
        kept.known = true;
        // None noted: every owner is asked anew.
        steps.emplace(*battle.state, side);
    }
    kept.counted.resize(pieces.size());
    kept.recounted.resize(pieces.size(), 0);
    // A piece named by several events is counted again once.
    ++kept.refreshes;
    for (std::size_t e = kept.eventsRead; e < events.size(); ++e) {
        BattleRecord::Event const& event = events[e];
        // The events that may change a count: movePiece's, and those every
        // taking out of a piece records (a kill, a salvo spent or taken out,
        // a unit group recovered whole).
        using Kind = BattleRecord::EventKind;
        if (event.kind != Kind::Move && event.kind != Kind::Destroyed && event.kind != Kind::Recover) continue;
        std::int32_t const index = event.piece;
        if (index < 0 || static_cast<std::size_t>(index) >= kept.piecesOf) continue;
        std::uint32_t& mark = kept.recounted[static_cast<std::size_t>(index)];
        if (mark == kept.refreshes) continue;
        mark = kept.refreshes;
        recount(kept, *steps, pieces[static_cast<std::size_t>(index)], static_cast<std::size_t>(index));
    }
    for (std::size_t index = kept.piecesOf; index < pieces.size(); ++index) recount(kept, *steps, pieces[index], index);
    kept.piecesOf = pieces.size();
    kept.eventsRead = events.size();
    return kept;
}

// The square with the highest score, scanned x outer and y inner, the first
// of equals; none of the cells of a hostile piece scores. A column's scores
// start `stride` after the one before.
template <typename Score>
MapPoint bestScored(MapPoint start, std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                    std::size_t stride, std::uint64_t const* crowdsAt, std::vector<Score> const& scores) {
    MapPoint best = start;
    std::int64_t bestScore = -1;
    for (std::int32_t x = x0; x <= x1; ++x) {
        Score const* score = scores.data() + static_cast<std::size_t>(x - x0) * stride;
        for (std::int32_t y = y0; y <= y1; ++y, ++score) {
            bool const taken = hostileOf(crowdsAt[spotOf(x, y)]) != 0;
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
    MapPoint const start{mover.x, mover.y};
    // A piece with no movement left reaches its own square alone (or, off
    // the map, none): that is the answer, whatever the scores.
    if (mover.movementLeft <= 0) return start;
    std::int32_t const reach = mover.movementLeft;
    std::int32_t const x0 = std::max(mover.x - reach, 0);
    std::int32_t const x1 = std::min(mover.x + reach, kLastColumn);
    std::int32_t const y0 = std::max(mover.y - reach, 0);
    std::int32_t const y1 = std::min(mover.y + reach, kLastRow);
    if (x0 > x1 || y0 > y1) return start;

    // The crowds of every cell by spot, kept between calls with their room
    // (every move of a piece that keeps out of harm's way asks for the
    // square) and all 0 between calls: a call counts a few hundred cells,
    // lists their spots and sets them back at the end. The list has room
    // for every cell and is written in place.
    thread_local std::vector<std::uint64_t> crowdsAt(kSpots, 0);
    thread_local std::vector<std::uint32_t> spotList(kMapCells);
    // Kept, the crowds of the side's last ask brought up to date instead;
    // a small battle counts its few pieces afresh, which costs less than
    // reading the many events its other sides' turns record.
    bool const keep = safeCrowdsKept && pieces.size() >= keptCrowdPieces;
    Battle::SafeCrowds* const kept = keep ? &keptCrowds(*this, mover.owner) : nullptr;
    std::uint64_t* const crowds = kept != nullptr ? kept->crowdsAt.data() : crowdsAt.data();
    std::uint32_t* const listed = kept != nullptr ? kept->spots.data() : spotList.data();
    std::size_t counted = 0;
    if (kept != nullptr) {
        counted = kept->spots.size();
    } else {
        OwnerSteps steps(*state, mover.owner);
        counted = countCrowds(*this, steps, crowds, listed);
    }
    std::span<std::uint32_t const> const spots(listed, counted);

    thread_local CrowdWeights weights;
    weights.startCall(RootTables::startCall());
    auto const rows = static_cast<std::size_t>(y1 - y0 + 1);
    auto const choose = [&]() {
        thread_local std::vector<std::uint32_t> scores;
        if (rows <= kFewRows) {
            bool summed = false;
            switch (x1 - x0 + 1) {
            case 1: summed = addFewScores<1>(scores, x0, y0, spots, crowds, weights); break;
            case 2: summed = addFewScores<2>(scores, x0, y0, spots, crowds, weights); break;
            case 3: summed = addFewScores<3>(scores, x0, y0, spots, crowds, weights); break;
            default: break;
            }
            if (summed) return bestScored(start, x0, x1, y0, y1, kFewRows, crowds, scores);
        }
        std::size_t const stride = (rows + kScoreLanes - 1) / kScoreLanes * kScoreLanes;
        if (addNarrowScores(scores, stride, x0, x1, y0, spots, crowds, weights))
            return bestScored(start, x0, x1, y0, y1, stride, crowds, scores);
        thread_local std::vector<std::uint64_t> wideScores;
        addWideScores(wideScores, x0, x1, y0, y1, spots, crowds);
        return bestScored(start, x0, x1, y0, y1, rows, crowds, wideScores);
    };
    MapPoint const best = choose();
    if (kept == nullptr)
        for (std::uint32_t const spot : spots) crowds[spot] = 0;
    return best;
}

void keepSafeCrowds(bool keep, std::size_t fromPieces) noexcept {
    safeCrowdsKept = keep;
    keptCrowdPieces = fromPieces;
}

}  // namespace vastrel::game::combat
