#pragma once
// Where a mine or satellite layer puts its units: a weighted draw among the
// warp points into systems where others are, or, with nothing to weigh or
// after star killers were seen, a quiet system of our own.

#include "game/model/location.h"

#include <optional>

namespace vastrel::game::ai {

struct AiContext;

// Nothing when no spot is found; draws from the run's generator.
[[nodiscard]] std::optional<Location> chooseLayingSpot(AiContext& context, bool mineLayer);

}  // namespace vastrel::game::ai
