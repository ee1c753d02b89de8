// The live pieces' squares kept for the in-range walk of the target list.

#include "game/battle/target_squares.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace vastrel::game::combat {
namespace {

std::int16_t clampTo16(std::int64_t value) noexcept {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                               std::numeric_limits<std::int16_t>::max()));
}

void writeSquare(TargetSquares& kept, std::size_t place, Piece const& piece) noexcept {
    auto const narrow = [](std::int32_t edge) { return edge > -kNarrowRoom && edge < kNarrowRoom; };
    if (!narrow(piece.x) || !narrow(piece.y)) kept.narrow = false;
    kept.left.data()[place] = clampTo16(piece.x);
    kept.right.data()[place] = clampTo16(std::int64_t{piece.x} + piece.size);
    kept.top.data()[place] = clampTo16(piece.y);
    kept.bottom.data()[place] = clampTo16(std::int64_t{piece.y} + piece.size);
}

// Room for `count` places and the padding after them: squares every bound
// leaves outside, as their left edge is past any.
void sizeFor(TargetSquares& kept, std::size_t count) {
    std::size_t const padded = (count + kSquareBlock - 1) / kSquareBlock * kSquareBlock;
    if (kept.pieces.size() >= padded) return;
    constexpr std::int16_t kPast = std::numeric_limits<std::int16_t>::max();
    kept.pieces.resize(padded, -1);
    kept.left.resize(padded, kPast);
    kept.right.resize(padded, kPast);
    kept.top.resize(padded, kPast);
    kept.bottom.resize(padded, kPast);
}

// The places past the count up to the end of its block: those the walk reads.
void clearPadding(TargetSquares& kept) {
    std::size_t const end = (kept.count + kSquareBlock - 1) / kSquareBlock * kSquareBlock;
    for (std::size_t place = kept.count; place < end; ++place) {
        kept.pieces[place] = -1;
        kept.left[place] = std::numeric_limits<std::int16_t>::max();
    }
}

}  // namespace

void refreshTargetSquares(TargetSquares& kept, std::vector<std::int32_t> const& live, std::uint32_t listing,
                          std::vector<Piece> const& pieces, std::vector<BattleRecord::Event> const& events) {
    if (!kept.made || kept.listing != listing || kept.count > live.size() || kept.eventsRead > events.size() ||
        kept.placeOf.size() > pieces.size()) {
        for (std::size_t place = 0; place < kept.count; ++place)
            kept.placeOf[static_cast<std::size_t>(kept.pieces[place])] = -1;
        kept.count = 0;
        kept.eventsRead = events.size();
        kept.listing = listing;
        kept.made = true;
        kept.narrow = true;
        if (kept.placeOf.size() > pieces.size()) kept.placeOf.clear();
    }
    // Those that moved since, of the pieces taken on.
    for (std::size_t e = kept.eventsRead; e < events.size(); ++e) {
        BattleRecord::Event const& event = events[e];
        if (event.kind != BattleRecord::EventKind::Move || event.piece < 0) continue;
        auto const index = static_cast<std::size_t>(event.piece);
        if (index >= kept.placeOf.size() || kept.placeOf[index] < 0) continue;
        writeSquare(kept, static_cast<std::size_t>(kept.placeOf[index]), pieces[index]);
    }
    kept.eventsRead = events.size();
    // The pieces the live list took on since, as they stand now.
    if (kept.count == live.size()) return;
    kept.placeOf.resize(pieces.size(), -1);
    sizeFor(kept, live.size());
    for (std::size_t place = kept.count; place < live.size(); ++place) {
        auto const index = static_cast<std::size_t>(live[place]);
        kept.pieces[place] = live[place];
        kept.placeOf[index] = static_cast<std::int32_t>(place);
        writeSquare(kept, place, pieces[index]);
    }
    kept.count = live.size();
    clearPadding(kept);
}

void cornerDistances(TargetSquares const& kept, std::int64_t x, std::int64_t y, bool negated,
                     std::int16_t* out) noexcept {
    std::int16_t const* const left = kept.left.data();
    std::int16_t const* const top = kept.top.data();
    std::size_t const count = kept.count;
    auto const fromX = static_cast<std::int16_t>(x);
    auto const fromY = static_cast<std::int16_t>(y);
#if defined(__SSE2__)
    static_assert(kSquareBlock == 8);
    __m128i const x8 = _mm_set1_epi16(fromX);
    __m128i const y8 = _mm_set1_epi16(fromY);
    __m128i const zero = _mm_setzero_si128();
    auto const load = [](std::int16_t const* at) { return _mm_loadu_si128(reinterpret_cast<__m128i const*>(at)); };
    // |d| as max(d, -d): within 16 bits for the narrow, whatever for the padding.
    auto const magnitude = [zero](__m128i d) { return _mm_max_epi16(d, _mm_sub_epi16(zero, d)); };
    // Whether to negate is known before the walk: asked once, not a block.
    auto const walk = [&](auto negate) {
        // Unrolled: the loop's own steps are many beside a block's few.
#pragma GCC unroll 4
        for (std::size_t w = 0; w < count; w += kSquareBlock) {
            __m128i const across = magnitude(_mm_sub_epi16(x8, load(left + w)));
            __m128i const down = magnitude(_mm_sub_epi16(y8, load(top + w)));
            __m128i distance = _mm_max_epi16(across, down);
            if constexpr (decltype(negate)::value) distance = _mm_sub_epi16(zero, distance);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w), distance);
        }
    };
    if (negated) walk(std::true_type{});
    else walk(std::false_type{});
#else
    for (std::size_t w = 0; w < count; ++w) {
        auto const across = static_cast<std::int32_t>(std::abs(fromX - left[w]));
        auto const down = static_cast<std::int32_t>(std::abs(fromY - top[w]));
        std::int32_t const distance = std::max(across, down);
        out[w] = static_cast<std::int16_t>(negated ? -distance : distance);
    }
#endif
}

}  // namespace vastrel::game::combat
