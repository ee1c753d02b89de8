#pragma once
// Read-only questions about the systems of a galaxy that galaxy generation,
// homeworld placement, map files and the effects on sectors share: the free
// sectors of a system, the first planet in each of its sectors, and the range
// of automatic system counts.
//
// The galaxy record answers the rest itself (game/model/galaxy.h):
// warpPointsIn, linkedSystems, jumpDistances, nextPlanetNumber and
// warpPointBearings. Rules::maxSystems, systemCountRange and systemsForSize
// (rules/rules.h) are defined in system_limits.cpp.

#include "game/model/galaxy.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {

inline constexpr int kSectorGridSize = kSectorMax + 1;  // 13 sectors a side

// The first planet (object of kind Planet, in the system's object-list order)
// standing in each sector of a system's 13 by 13 grid.
struct PlanetGrid {
    // Row order: y from 0 to 12 and, within a row, x from 0 to 12.
    std::array<std::optional<ObjectId>, kSectorGridSize * kSectorGridSize> cells{};

    // Nothing outside the grid.
    [[nodiscard]] std::optional<ObjectId> at(int x, int y) const noexcept {
        if (x < 0 || y < 0 || x >= kSectorGridSize || y >= kSectorGridSize) return std::nullopt;
        return cells[static_cast<std::size_t>(y * kSectorGridSize + x)];
    }

    friend bool operator==(PlanetGrid const&, PlanetGrid const&) = default;
};

// Empty for a system the galaxy lacks; planets outside 0 to 12 stand nowhere.
[[nodiscard]] PlanetGrid planetGrid(Galaxy const& galaxy, SystemId system);

// The sectors, in row order, that no object of the system stands in (objects
// of every kind count; objects outside 0 to 12 occupy nothing); with
// `outerRingOnly` only the 48 on the grid's edge. Empty for a system the
// galaxy lacks. freeSectors(GameState, ...) of diplomacy/sector_operations.h
// asks this one.
[[nodiscard]] std::vector<Sector> freeSectors(Galaxy const& galaxy, SystemId system, bool outerRingOnly = false);

// The smallest and largest number of systems an automatic system count gives
// for a quadrant size (Rules::systemCountRange). Empty (largest below
// smallest) when the data set allows fewer than five systems.
struct SystemCountRange {
    std::int32_t smallest = 0;
    std::int32_t largest = 0;

    friend bool operator==(SystemCountRange const&, SystemCountRange const&) = default;
};

}  // namespace vastrel::game
