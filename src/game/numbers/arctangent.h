#pragma once
// The arctangent of the galaxy geometry, in Extended arithmetic only, so that
// bearings and warp-point sectors come out the same on every computer.

#include "game/numbers/extended.h"

#include <array>

namespace vastrel::game {

// π with the significand of the x87 constant, and its halves by exponent.
inline constexpr std::uint64_t kPiSignificand = 0xC90FDAA22168C234;
inline constexpr Extended kPi{false, -62, kPiSignificand};
inline constexpr Extended kHalfPi{false, -63, kPiSignificand};
inline constexpr Extended kQuarterPi{false, -64, kPiSignificand};

// x - x^3/3 + x^5/5 - ... ± x^81/81, the power series for small arguments,
// each step rounded as Extended rounds it.
[[nodiscard]] Extended atanSeries(Extended x);

// Radians. Above 1 it reflects through π/2; from 0.4 (exclusive) to 1 it
// shifts by π/4; otherwise, negative values included, it sums the series of x
// directly.
[[nodiscard]] Extended arctangent(Extended x);

inline constexpr int kEdgeAngleCount = 46;
using EdgeAngleTable = std::array<Extended, kEdgeAngleCount>;

// Entry i is the arctangent of i degrees taken in radians (i · π / 180), not
// the tangent of i degrees: the edge sectors, and so where every warp point
// lands, depend on exactly these values. Built once, on first use, by
// whichever thread asks first.
[[nodiscard]] EdgeAngleTable const& edgeAngleTable();

}  // namespace vastrel::game
