#pragma once
// The arithmetic of the combat map's effects, apart from any drawing: which
// row of the explosion sheet a hit's damage picks, the corner a miss flies
// past, the segments of a beam in one frame, and a weapon's display number.

#include "client/classic/windows/combat/combat_playback.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::client::classic {

// The explosion sheet's row (1 to 4) for a hit of that damage: its frames
// are tiles 8 x row to 8 x row + 7.
[[nodiscard]] int explosionRow(std::int32_t damage) noexcept;

// A number drawn from the shot, the same for the same shot on every frame
// and every computer.
[[nodiscard]] std::uint32_t shotHash(std::size_t position, std::int32_t actor, std::int32_t target) noexcept;

// Which way, -1 or 1 on each axis, a miss passes its target.
struct MissCorner {
    int x = 1;
    int y = 1;
    friend bool operator==(MissCorner const&, MissCorner const&) = default;
};
[[nodiscard]] MissCorner missCorner(std::size_t position, std::int32_t actor, std::int32_t target) noexcept;

// The beam segments j = first ... last (of count n) drawn in a frame: out
// from the shooter in BeamOut frames, drawing back towards the aim point in
// BeamIn frames. None when first > last.
struct BeamSegments {
    int first = 1;
    int last = 0;
    int count = 1;
    [[nodiscard]] int drawn() const noexcept { return last >= first ? last - first + 1 : 0; }
};
[[nodiscard]] BeamSegments beamSegments(CombatPlayback::Frame const& frame) noexcept;

// The leading number of a weapon's display text, blanks before it skipped;
// 0 when it holds none.
[[nodiscard]] std::int32_t displayNumber(std::string_view display) noexcept;

}  // namespace vastrel::client::classic
