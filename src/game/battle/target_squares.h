#pragma once
// The squares of the pieces of the battle's live list, kept in its order
// eight to a block of 16-bit numbers: a fire plan of the weapons in range
// tests every live piece against the bounds of its reach, and most fail,
// so the test runs over these eight pieces at a time and reads the pieces
// themselves only for those within the bounds.
//
// Only movePiece changes a placed piece's square, and it records a Move
// event; a piece's size never changes. So the squares are kept true by the
// Move events read since, the pieces the live list took on since, and made
// afresh whenever the live list was listed afresh.

#include "game/battle/piece.h"
#include "game/model/battle_record.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vastrel::game::combat {

struct TargetSquares {
    // By place in the live list, padded to a whole block with squares no
    // bounds take in. The right and bottom edges are one past the square's
    // (x + size, y + size); all four are held within 16 bits.
    std::vector<std::int32_t> pieces;
    std::vector<std::int16_t> left;
    std::vector<std::int16_t> right;
    std::vector<std::int16_t> top;
    std::vector<std::int16_t> bottom;
    std::vector<std::int32_t> placeOf;  // by piece: its place, or -1
    std::size_t count = 0;              // the live list's entries taken on
    std::size_t eventsRead = 0;
    std::uint32_t listing = 0;          // Battle::liveListings when made
    bool made = false;
    // Every square written since made had its left and top edges within
    // kNarrowRoom: those are then the pieces' own, and so are distances
    // worked out from them in 16 bits.
    bool narrow = true;
};

inline constexpr std::size_t kSquareBlock = 8;

// The squares brought up to the live list (listed as the `listing`th time)
// and the events as they are now.
void refreshTargetSquares(TargetSquares& kept, std::vector<std::int32_t> const& live, std::uint32_t listing,
                          std::vector<Piece> const& pieces, std::vector<BattleRecord::Event> const& events);

// Bounds on a square, all four within 16 bits with room to spare: a square
// is outside when x > pastX, x + size < shortX, y > pastY or y + size <
// shortY, worked out in 64 bits.
struct SquareBounds {
    std::int64_t pastX = 0;
    std::int64_t shortX = 0;
    std::int64_t pastY = 0;
    std::int64_t shortY = 0;

    // Compared in 16 bits as they are in 64: a bound strictly within 16
    // bits gives the same answer for an edge held within them.
    [[nodiscard]] bool fit() const noexcept {
        constexpr std::int64_t kRoom = std::int64_t{1} << 14;
        auto const within = [](std::int64_t bound) { return bound > -kRoom && bound < kRoom; };
        return within(pastX) && within(shortX) && within(pastY) && within(shortY);
    }
};

// The room either way of 0 within which a narrow square's edges lie.
inline constexpr std::int32_t kNarrowRoom = 1 << 14;

// Whether corner distances from (x, y) may be taken from the kept squares
// (as they stand, once refreshed).
[[nodiscard]] inline bool cornerDistancesHold(TargetSquares const& kept, std::int64_t x, std::int64_t y) noexcept {
    return kept.narrow && x > -kNarrowRoom && x < kNarrowRoom && y > -kNarrowRoom && y < kNarrowRoom;
}

// Of every place, in blocks, the corner distance from (x, y) to the top-left
// cell of its square (the larger of the gaps across and down, as
// Battle::cornerDistance), negated where `negated`, written to `out` (room
// for the count rounded up to a whole block); what the padding gets is of
// no use. Only while cornerDistancesHold: both cells are within kNarrowRoom
// of 0, so the distance and its negation are within 16 bits.
void cornerDistances(TargetSquares const& kept, std::int64_t x, std::int64_t y, bool negated,
                     std::int16_t* out) noexcept;

// Visits, in list order, the piece of every place whose square is not
// outside the bounds (which must fit).
template <typename Visit>
[[gnu::always_inline]] inline void forEachWithin(TargetSquares const& kept, SquareBounds const& bounds,
                                                 Visit const& visit) {
    std::int32_t const* const pieces = kept.pieces.data();
    std::int16_t const* const left = kept.left.data();
    std::int16_t const* const right = kept.right.data();
    std::int16_t const* const top = kept.top.data();
    std::int16_t const* const bottom = kept.bottom.data();
    std::size_t const count = kept.count;
    auto const pastX = static_cast<std::int16_t>(bounds.pastX);
    auto const shortX = static_cast<std::int16_t>(bounds.shortX);
    auto const pastY = static_cast<std::int16_t>(bounds.pastY);
    auto const shortY = static_cast<std::int16_t>(bounds.shortY);
#if defined(__SSE2__)
    static_assert(kSquareBlock == 8);
    // Every test is of an edge greater than a bound, so that the bounds are
    // read straight from memory: an edge short of a bound is one not past
    // the bound less 1 (a fitting bound is far from the 16 bits' ends).
    __m128i const pastX8 = _mm_set1_epi16(pastX);
    __m128i const reachX8 = _mm_set1_epi16(static_cast<std::int16_t>(shortX - 1));
    __m128i const pastY8 = _mm_set1_epi16(pastY);
    __m128i const reachY8 = _mm_set1_epi16(static_cast<std::int16_t>(shortY - 1));
    auto const load = [](std::int16_t const* at) { return _mm_loadu_si128(reinterpret_cast<__m128i const*>(at)); };
    for (std::size_t w = 0; w < count; w += kSquareBlock) {
        __m128i const past = _mm_or_si128(_mm_cmpgt_epi16(load(left + w), pastX8), _mm_cmpgt_epi16(load(top + w), pastY8));
        __m128i const reached =
            _mm_and_si128(_mm_cmpgt_epi16(load(right + w), reachX8), _mm_cmpgt_epi16(load(bottom + w), reachY8));
        __m128i const inside = _mm_andnot_si128(past, reached);
        // One bit a place.
        auto within = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(inside, inside))) & 0xFFU;
        while (within != 0) {
            std::size_t const at = w + static_cast<std::size_t>(__builtin_ctz(within));
            within &= within - 1;
            visit(pieces[at]);
        }
    }
#else
    for (std::size_t w = 0; w < count; ++w) {
        if (left[w] > pastX || right[w] < shortX || top[w] > pastY || bottom[w] < shortY) continue;
        visit(pieces[w]);
    }
#endif
}

}  // namespace vastrel::game::combat
