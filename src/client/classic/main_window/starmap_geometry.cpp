/*
 * Works out map texts, directions and points from the arguments and one fixed table, so the
 * functions can be called in any order.
 */
#include "client/classic/main_window/starmap_geometry.h"

#include "game/movement/movement_queries.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vastrel::client::classic {
namespace {

// Listed row by row from the top. Both axes run from -4 to 3, an even width, which is why the
// centre falls between pixels.
constexpr std::array<IntPoint, 20> kRingOffsets{{{-2, -4}, {-1, -4}, {0, -4}, {1, -4}, {-3, -3},
                                                 {2, -3},  {-4, -2}, {3, -2}, {-4, -1}, {3, -1},
                                                 {-4, 0},  {3, 0},   {-4, 1}, {3, 1},   {-3, 2},
                                                 {2, 2},   {-2, 3},  {-1, 3}, {0, 3},   {1, 3}}};

}  // namespace

std::string coordinatesText(game::Sector sector, SectorOrigin origin) {
    // The bytes are signed on the classic map.
    auto const x = static_cast<std::int32_t>(static_cast<std::int8_t>(sector.x));
    auto const y = static_cast<std::int32_t>(static_cast<std::int8_t>(sector.y));
    std::string text = "Coordinates (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (origin.valid) {
        auto const ox = static_cast<std::int32_t>(static_cast<std::int8_t>(origin.sector.x));
        auto const oy = static_cast<std::int32_t>(static_cast<std::int8_t>(origin.sector.y));
        // The larger of the two differences counts, so a diagonal step costs one move: from (5,
        // 10) to (2, 3) is 7.
        text += "   Range: " + std::to_string(std::max(std::abs(x - ox), std::abs(y - oy)));
    }
    return text;
}

std::int32_t sectorDirection(game::Sector from, game::Sector to) noexcept {
    return game::movement::headingBetween(from, to);
}

// Steps with integers only, `err` holding the balance between the axes. From (0, 0) to (4, 2) it
// gives (0, 0), (1, 1), (2, 1) and (3, 2).
std::vector<IntPoint> sectorLine(IntPoint from, IntPoint to) {
    std::vector<IntPoint> points;
    auto [x, y] = from;
    auto const [x1, y1] = to;
    std::int32_t const dx = std::abs(x1 - x);
    std::int32_t const dy = std::abs(y1 - y);
    std::int32_t const sx = x < x1 ? 1 : -1;
    std::int32_t const sy = y < y1 ? 1 : -1;
    std::int32_t err = dx - dy;
    points.reserve(static_cast<std::size_t>(std::max(dx, dy)));
    while (x != x1 || y != y1) {
        points.emplace_back(x, y);
        // Taken once before both tests, so one pass can step on both axes.
        std::int32_t const e2 = 2 * err;
        if (e2 >= -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

std::span<IntPoint const, 20> ringOffsets() noexcept { return kRingOffsets; }

}  // namespace vastrel::client::classic
