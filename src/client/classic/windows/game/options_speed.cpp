#include "client/classic/windows/game/options_speed.h"

#include "client/classic/settings/movement_speed.h"
#include "core/format.h"

#include <algorithm>

namespace vastrel::client::classic {

std::int32_t movementSpeedStep(double speed) noexcept {
    // nearestSpeedStep already answers 0, negatives and NaN with the step
    // of 1, which is step 3: the window's fallback and the reader's agree.
    return static_cast<std::int32_t>(nearestSpeedStep(speed));
}

std::string movementSpeedLabel(std::int32_t step) {
    std::int32_t const at = std::clamp(step, 0, 6);
    if (at < 3) return core::format("1/{}x", 1 << (3 - at));
    std::string label = core::format("{}x", 1 << (at - 3));
    if (at == 3) label += " (the original's)";
    return label;
}

}  // namespace vastrel::client::classic
