#pragma once
// The transform of a list drawn in pixel-like units: the rectangle of
// width x height from (left, top) maps onto the whole frame, y down (see
// DrawList).

#include <array>

namespace vastrel::gfx {

[[nodiscard]] constexpr std::array<float, 16> orthographicTransform(float left, float top, float width,
                                                                    float height) noexcept {
    // Column by column.
    return {2.0f / width, 0, 0, 0,
            0, 2.0f / height, 0, 0,
            0, 0, 1, 0,
            -(2.0f * left + width) / width, -(2.0f * top + height) / height, 0, 1};
}

}  // namespace vastrel::gfx
