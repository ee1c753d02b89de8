#pragma once
// The small pure pieces of the main window's map panels: the coordinates
// text of a sector, the direction of a move, the integer points of a drawn
// line and the ring drawn along a route. The galaxy views' cells, marks and
// labels, which the map windows share, are the kit's (galaxy_marks.h).
// Nothing here keeps state or draws.

#include "game/model/location.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

// A sector the range is measured from, when valid.
struct SectorOrigin {
    game::Sector sector;
    bool valid = false;
};

// "Coordinates (x, y)", with "   Range: n" in moves from a valid origin.
[[nodiscard]] std::string coordinatesText(game::Sector sector, SectorOrigin origin);

// The direction 0 (north) to 7, clockwise, of a move between the sectors.
[[nodiscard]] std::int32_t sectorDirection(game::Sector from, game::Sector to) noexcept;

using IntPoint = std::pair<std::int32_t, std::int32_t>;

// The integer points of the straight line from `from` toward `to`, `to`
// itself left out (none for equal ends).
[[nodiscard]] std::vector<IntPoint> sectorLine(IntPoint from, IntPoint to);

// The 20 pixel offsets of the small ring drawn at each point of a route: a
// circle 8 pixels across whose centre lies half a pixel up and left of the
// point.
[[nodiscard]] std::span<IntPoint const, 20> ringOffsets() noexcept;

}  // namespace vastrel::client::classic
