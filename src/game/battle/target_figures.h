#pragma once
// The figures of a piece a kept target entry was worked out from, as one
// run of bytes: every plan of every piece checks every kept entry against
// its piece, and one comparison of the run answers for all of them.

#include "game/battle/piece.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vastrel::game::combat {

// The same members in the same order as the run that opens Piece. Aligned
// so that the comparison reads the kept run straight from memory.
struct alignas(16) TargetFigures {
    std::int64_t carriedDamage = 0;
    std::int64_t hitPoints = 0;
    std::int64_t strength = 0;
    std::int64_t seekerHitPoints = 0;
    std::int32_t combatSpeed = 0;
    std::int32_t seekerCount = 0;
    std::uint32_t damageStamp = 0;
    PieceKind kind = PieceKind::Obstacle;
    VehicleType vehicleType = VehicleType::Ship;
    std::uint8_t hasUsableWeapon = 0;
    std::uint8_t hasWeapons = 0;

    friend bool operator==(TargetFigures const&, TargetFigures const&) = default;
};

namespace detail {

// Bytes compared as a whole must all be members': no padding in the run.
static_assert(sizeof(TargetFigures) == 48 && std::has_unique_object_representations_v<TargetFigures>);
static_assert(std::is_standard_layout_v<Piece> && std::is_trivially_copyable_v<TargetFigures>);
inline constexpr std::size_t kFiguresAt = offsetof(Piece, carriedDamage);
static_assert(offsetof(Piece, hitPoints) - kFiguresAt == offsetof(TargetFigures, hitPoints));
static_assert(offsetof(Piece, strength) - kFiguresAt == offsetof(TargetFigures, strength));
static_assert(offsetof(Piece, seekerHitPoints) - kFiguresAt == offsetof(TargetFigures, seekerHitPoints));
static_assert(offsetof(Piece, combatSpeed) - kFiguresAt == offsetof(TargetFigures, combatSpeed));
static_assert(offsetof(Piece, seekerCount) - kFiguresAt == offsetof(TargetFigures, seekerCount));
static_assert(offsetof(Piece, damageStamp) - kFiguresAt == offsetof(TargetFigures, damageStamp));
static_assert(offsetof(Piece, kind) - kFiguresAt == offsetof(TargetFigures, kind));
static_assert(offsetof(Piece, vehicleType) - kFiguresAt == offsetof(TargetFigures, vehicleType));
static_assert(offsetof(Piece, hasUsableWeapon) - kFiguresAt == offsetof(TargetFigures, hasUsableWeapon));
static_assert(offsetof(Piece, hasWeapons) - kFiguresAt == offsetof(TargetFigures, hasWeapons));

[[nodiscard]] inline unsigned char const* figuresBytes(Piece const& piece) noexcept {
    return reinterpret_cast<unsigned char const*>(&piece) + kFiguresAt;
}

}  // namespace detail

[[nodiscard]] inline TargetFigures targetFiguresOf(Piece const& piece) noexcept {
    TargetFigures figures;
    std::memcpy(&figures, detail::figuresBytes(piece), sizeof figures);
    return figures;
}

// targetFiguresOf(piece) == figures, without copying the piece's run.
[[nodiscard]] inline bool figuresHold(TargetFigures const& figures, Piece const& piece) noexcept {
    auto const* const kept = reinterpret_cast<unsigned char const*>(&figures);
    unsigned char const* const now = detail::figuresBytes(piece);
#if defined(__SSE2__)
    auto const same = [&](std::size_t at) {
        return _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<__m128i const*>(kept + at)),
                              _mm_loadu_si128(reinterpret_cast<__m128i const*>(now + at)));
    };
    __m128i const all = _mm_and_si128(_mm_and_si128(same(0), same(16)), same(32));
    return _mm_movemask_epi8(all) == 0xFFFF;
#else
    return std::memcmp(kept, now, sizeof(TargetFigures)) == 0;
#endif
}

}  // namespace vastrel::game::combat
