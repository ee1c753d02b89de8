#include "game/numbers/geometry.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::int32_t kSystemGrid = 13;

// The integer square root of d rounded to nearest, for d up to
// limit = M · (M + 1) with M the largest 32-bit value.
std::int32_t roundedSquareRoot(std::uint64_t d) noexcept {
    // Bisection for the largest s with s² ≤ d; s stays within 32 bits here.
    std::uint64_t low = 0;
    std::uint64_t high = std::uint64_t{1} << 31;  // (2^31)² is above d
    while (high - low > 1) {
        std::uint64_t const middle = low + (high - low) / 2;
        if (middle * middle <= d) {
            low = middle;
        } else {
            high = middle;
        }
    }
    // √d ≥ s + ½ exactly when d > s(s + 1), since d is whole.
    return static_cast<std::int32_t>(d > low * (low + 1) ? low + 1 : low);
}

std::uint64_t magnitude(std::int64_t value) noexcept {
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

std::int32_t wrapToInt32(std::int64_t value) noexcept { return static_cast<std::int32_t>(value); }

Sector sectorOf(std::int64_t x, std::int64_t y) noexcept {
    auto const onGrid = [](std::int64_t v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, kSectorMax)); };
    return Sector{onGrid(x), onGrid(y)};
}

}  // namespace

std::int32_t distance(Position a, Position b) noexcept {
    // In 64 bits: the differences of far-apart 32-bit coordinates overflow 32
    // bits, and the sum of their squares can pass 64.
    std::int64_t const dx = std::int64_t{b.x} - a.x;
    std::int64_t const dy = std::int64_t{b.y} - a.y;
    Wide const d = static_cast<Wide>(magnitude(dx)) * magnitude(dx) + static_cast<Wide>(magnitude(dy)) * magnitude(dy);
    constexpr std::uint64_t largest = std::numeric_limits<std::int32_t>::max();
    if (d > static_cast<Wide>(largest * (largest + 1))) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return roundedSquareRoot(static_cast<std::uint64_t>(d));
}

std::int32_t bearing(Position from, Position to) noexcept {
    if (from.y == to.y) {
        if (from.x == to.x) {
            return 0;
        }
        return from.x < to.x ? 90 : 270;
    }
    std::int64_t const dx = std::int64_t{to.x} - from.x;
    std::int64_t const dy = std::int64_t{to.y} - from.y;
    Extended const ratio = Extended::fromInteger(dx < 0 ? -dx : dx) / Extended::fromInteger(dy < 0 ? -dy : dy);
    auto const theta = static_cast<std::int32_t>(
        Extended::roundHalfEven((arctangent(ratio) * Extended::fromInteger(180)) / kPi));
    bool const below = to.y > from.y;
    bool const eastward = to.x >= from.x;
    std::int32_t result = 0;
    if (below) {
        result = eastward ? 180 - theta : 180 + theta;
    } else {
        result = eastward ? theta : 360 - theta;
    }
    return result == 360 ? 0 : result;
}

std::int32_t angleDifference(std::int32_t a, std::int32_t b) noexcept {
    std::int64_t const plain = a > b ? std::int64_t{a} - b : std::int64_t{b} - a;
    bool const acrossNorth = (a > 270 && b < 90) || (a < 90 && b > 270);
    std::int64_t const result = acrossNorth ? 360 - plain : plain;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        result, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t reduceBearing(std::int32_t bearing) noexcept {
    if (bearing == 360) {
        return 360;
    }
    std::int32_t const rest = bearing % 360;
    return rest < 0 ? rest + 360 : rest;
}

std::int64_t edgeCoordinate(Extended half, EdgeAngleTable const& table, int index, bool minus) noexcept {
    if (index < 0 || index >= kEdgeAngleCount) {
        return Extended::roundHalfEven(half);
    }
    Extended const offset = half * table[static_cast<std::size_t>(index)];
    return Extended::roundHalfEven(half + (minus ? -offset : offset));
}

EdgeCell edgeCell(std::int32_t bearing, std::int32_t gridSize) noexcept {
    std::int32_t const a = reduceBearing(bearing);
    EdgeAngleTable const& table = edgeAngleTable();
    Extended const half = Extended::fromInteger(gridSize) / Extended::fromInteger(2);
    // Only a nonsensical grid size near the 32-bit minimum wraps here.
    std::int32_t const last = wrapToInt32(std::int64_t{gridSize} - 1);
    // |half · table[i]| stays below |half|, so every coordinate fits 32 bits.
    auto const along = [&](int index, bool minus) { return wrapToInt32(edgeCoordinate(half, table, index, minus)); };
    if (a < 45) {
        return {along(a, false), 0};
    }
    if (a < 90) {
        return {last, along(90 - a, true)};
    }
    if (a < 135) {
        return {last, along(a - 90, false)};
    }
    if (a < 180) {
        return {along(180 - a, false), last};
    }
    if (a < 225) {
        return {along(a - 180, true), last};
    }
    if (a < 270) {
        return {0, along(270 - a, false)};
    }
    if (a < 315) {
        return {0, along(a - 270, true)};
    }
    return {along(360 - a, true), 0};
}

Sector warpPointCell(std::int32_t bearing, std::span<PlacedWarpPoint const> placed) noexcept {
    std::int32_t const a = reduceBearing(bearing);
    EdgeCell cell = edgeCell(a, kSystemGrid);
    std::int32_t direction = (a >= 135 && a <= 314) ? -1 : 1;
    auto const sameCellLater = std::find_if(placed.begin(), placed.end(), [&](PlacedWarpPoint const& point) {
        return point.sector.x == cell.x && point.sector.y == cell.y && point.bearing > a;
    });
    if (sameCellLater != placed.end()) {
        direction = -direction;
    }
    bool const alongRow = a < 46 || a > 314 || (a >= 135 && a <= 215);
    std::int32_t& coordinate = alongRow ? cell.x : cell.y;
    if (coordinate % 2 != 0) {
        coordinate += direction;
    }
    return sectorOf(cell.x, cell.y);
}

Sector inwardEdgeCell(std::int32_t bearing, std::int32_t steps) noexcept {
    std::int32_t const a = reduceBearing(bearing);
    EdgeCell const cell = edgeCell(a, kSystemGrid);
    std::int64_t x = cell.x;
    std::int64_t y = cell.y;
    if (a < 46 || a > 314) {
        y += steps;
    } else if (a <= 135) {
        x -= steps;
    } else if (a > 225) {
        x += steps;
    } else {
        y -= steps;
    }
    // More steps than the grid is wide would leave the system: stop at its
    // far side instead of handing out a sector no system has.
    return sectorOf(x, y);
}

}  // namespace vastrel::game
