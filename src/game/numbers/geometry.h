#pragma once
// Galaxy geometry: distances and bearings between star systems, and the edge
// sector of a system that faces a bearing, where a warp point toward that
// bearing is placed. Angles go through Extended so every computer places warp
// points on the same sectors.
//
// All operations are pure functions that never throw; after the first use
// builds the edge-angle table, any thread may call them.

#include "game/numbers/arctangent.h"
#include "game/model/galaxy.h"
#include "game/model/location.h"

#include <cstdint>
#include <span>

namespace vastrel::game {

// A whole-number place in the quadrant; y grows downward.
struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(Position const&, Position const&) = default;
};

[[nodiscard]] inline Position positionOf(System const& system) noexcept { return Position{system.x, system.y}; }

// The straight-line distance rounded to the nearest whole number (halves
// cannot occur). Far-apart positions saturate at the largest 32-bit value.
[[nodiscard]] std::int32_t distance(Position a, Position b) noexcept;

// Whole degrees 0 to 359: 0 toward smaller y, 90 toward greater x, 180
// toward greater y, 270 toward smaller x. The same position gives 0.
[[nodiscard]] std::int32_t bearing(Position from, Position to) noexcept;

// How far apart two bearings are, going the short way across north when one
// lies just west and the other just east of it (a above 270 and b below 90,
// or the reverse); otherwise the plain difference.
[[nodiscard]] std::int32_t angleDifference(std::int32_t a, std::int32_t b) noexcept;

// A bearing brought into 0 to 359 (negative ones counted back from 360);
// exactly 360 stays 360, which every edge query treats as 0.
[[nodiscard]] std::int32_t reduceBearing(std::int32_t bearing) noexcept;

// A cell of a square sector grid, which need not be the 13 by 13 of a system.
struct EdgeCell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(EdgeCell const&, EdgeCell const&) = default;
};

// The border cell of an n by n grid (cells 0 to n - 1) that a bearing from
// the grid's centre points to. Any bearing is accepted and reduced first.
[[nodiscard]] EdgeCell edgeCell(std::int32_t bearing, std::int32_t gridSize) noexcept;

// half ± half · table[index], rounded half to even: the coordinate along a
// grid border. An index outside the table adds nothing.
[[nodiscard]] std::int64_t edgeCoordinate(Extended half, EdgeAngleTable const& table, int index, bool minus) noexcept;

// A warp point already in a system: its sector and the bearing toward the
// system it leads to.
struct PlacedWarpPoint {
    Sector sector;
    std::int32_t bearing = 0;

    friend bool operator==(PlacedWarpPoint const&, PlacedWarpPoint const&) = default;
};

// The sector of a system's 13 by 13 grid for a new warp point toward a
// bearing: the edge cell, moved one step along the border when its coordinate
// there is odd, so that neighbouring bearings share fewer sectors. A warp
// point already on that sector with a greater bearing sends the new one the
// other way.
[[nodiscard]] Sector warpPointCell(std::int32_t bearing, std::span<PlacedWarpPoint const> placed) noexcept;

// The edge cell of a 13 by 13 grid for a bearing, moved `steps` cells inward
// and kept on the grid.
[[nodiscard]] Sector inwardEdgeCell(std::int32_t bearing, std::int32_t steps) noexcept;

}  // namespace vastrel::game
