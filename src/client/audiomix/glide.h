#pragma once
// The one way the mix engine's gains and fades move: a step at a time
// toward their target, never past it.

namespace vastrel::client::audiomix {

// Within half a step of the target it is the target: float steps added up
// drift by a little, and a fade of n steps ends after n frames, not n + 1.
inline void glide(float& value, float target, float step) noexcept {
    if (value < target) {
        value += step;
        if (value > target - 0.5f * step) value = target;
    } else if (value > target) {
        value -= step;
        if (value < target + 0.5f * step) value = target;
    }
}

}  // namespace vastrel::client::audiomix
