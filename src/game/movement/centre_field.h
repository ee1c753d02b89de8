#pragma once
// The 13 by 13 sector grid of a system and the way around a destructive
// centre: a cost field that keeps movers out of the centre's radius, the
// neighbour a mover takes from it and the sector path it gives.

#include "game/model/location.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game::movement {

inline constexpr std::int32_t kGridSide = 13;
inline constexpr std::int32_t kGridCells = kGridSide * kGridSide;
// A centre path gives up after this many steps.
inline constexpr std::size_t kCentrePathLimit = 169;

// y * 13 + x.
[[nodiscard]] constexpr std::int32_t cellOf(Sector sector) noexcept {
    return static_cast<std::int32_t>(sector.y) * kGridSide + sector.x;
}
[[nodiscard]] constexpr Sector sectorOf(std::int32_t cell) noexcept {
    return Sector{static_cast<std::uint8_t>(cell % kGridSide), static_cast<std::uint8_t>(cell / kGridSide)};
}

// Cost of reaching the target from each cell; -1 where the field never gets.
using CentreField = std::array<std::int32_t, kGridCells>;

// Moving away from the centre is cheaper than towards it, and every cell
// within `radius` (Chebyshev, around (6, 6)) costs 1000 more to enter, so the
// field stops spreading there.
[[nodiscard]] CentreField centreAvoidingField(std::int32_t target, std::int64_t radius);

// The cheapest of the cell and its neighbours that the field reaches, the
// lower cell number at equal cost; none when the field reaches none of them.
[[nodiscard]] std::optional<std::int32_t> bestNeighbour(CentreField const& field, std::int32_t cell);

// The cells a mover enters going from a to b by the field of b, stepping
// straight towards b where the field gives no way on; at most
// kCentrePathLimit cells, b last when reached. Empty when a equals b.
[[nodiscard]] std::vector<std::int32_t> centrePath(CentreField const& fieldOfB, std::int32_t a, std::int32_t b);

}  // namespace vastrel::game::movement
