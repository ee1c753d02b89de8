// The effects' arithmetic.

#include "client/classic/windows/combat/combat_shots.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vastrel::client::classic {

// Each bound is exclusive: damage 20 gives row 2 and 21 gives row 3. Zero or negative damage falls
// into row 1, and row 4 has no upper limit.
int explosionRow(std::int32_t damage) noexcept {
    if (damage < 6) return 1;
    if (damage < 21) return 2;
    if (damage < 61) return 3;
    return 4;
}

std::uint32_t shotHash(std::size_t position, std::int32_t actor, std::int32_t target) noexcept {
    // Unsigned 32-bit throughout, so that wrapping is defined and the same
    // everywhere.
    auto const n = static_cast<std::uint32_t>(position);
    auto const a = static_cast<std::uint32_t>(actor);
    auto const t = static_cast<std::uint32_t>(target);
    return (n * 2654435761U) ^ (a * 40503U + t * 9973U);
}

MissCorner missCorner(std::size_t position, std::int32_t actor, std::int32_t target) noexcept {
    std::uint32_t const h = shotHash(position, actor, target);
    // Bit 0 decides x and bit 1 decides y. Position 0, actor 1 and target 2 hash to 60449, whose
    // low bits are 01, so the corner is (1, -1).
    return {(h & 1U) != 0 ? 1 : -1, (h & 2U) != 0 ? 1 : -1};
}

BeamSegments beamSegments(CombatPlayback::Frame const& frame) noexcept {
    int const n = std::max(frame.count, 1);
    // With a count of 4, index 0 leaves segments 2 to 4 and index 3 gives 5 to 4, which draws
    // none.
    if (frame.kind == CombatPlayback::FrameKind::BeamIn) return {frame.index + 2, n, n};
    return {1, std::min(frame.index + 1, n), n};
}

std::int32_t displayNumber(std::string_view display) noexcept {
    std::size_t const start = display.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0;
    std::string_view const rest = display.substr(start);
    std::int32_t value = 0;
    auto const [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    (void)end;
    // Text after the digits is ignored, so "12 x" gives 12; a number too large for 32 bits gives
    // 0.
    return error == std::errc() ? value : 0;
}

}  // namespace vastrel::client::classic
