#pragma once
// The Options window's ship movement speed slider: its step for a stored
// speed factor and the text it shows.

#include <cstdint>
#include <string>

namespace vastrel::client::classic {

// The step (0 to 6) of movementSpeedSteps() nearest to the factor on a
// base-2 logarithmic scale, ties as nearestSpeedStep breaks them; a factor
// of 0 or less, or not a number, gives step 3, the classic game's pace.
[[nodiscard]] std::int32_t movementSpeedStep(double speed) noexcept;

// "1/8x", "1/4x", "1/2x", "1x (the original's)", "2x", "4x", "8x"; a step
// out of range counts as the nearest end.
[[nodiscard]] std::string movementSpeedLabel(std::int32_t step);

}  // namespace vastrel::client::classic
