#pragma once
// Small helpers of the loss and scrap reports of vehicle actions.

#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/numbers/extended.h"
#include "game/model/galaxy.h"
#include "game/model/location.h"
#include "game/queries/design_stats.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;

// "the {} system, sector ({}, {})"; a system the galaxy lacks, or a sector
// off the 13 by 13 grid, names the system "?".
[[nodiscard]] std::string locationText(std::vector<System> const& systems, Location const& location);

// The design's figures as the empire would see them.
[[nodiscard]] DesignStats designFigures(Rules const& rules, Empire const& empire, Design const& design);

// -1, 0 or 1 as a is below, equal to or above b.
[[nodiscard]] int compareExtended(Extended a, Extended b) noexcept;

// n / 100 as an Extended quotient.
[[nodiscard]] Extended percentToFraction(std::int64_t n);

}  // namespace vastrel::game
