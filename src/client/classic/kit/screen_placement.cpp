/*
 * Fits the classic layout into the window by choosing a visible width, then a scale, then the
 * origin that centres the result; the shorter overload supplies the current layout and settings.
 */
#include "client/classic/kit/screen_placement.h"

#include "client/settings/settings.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {

ScreenPlacement screenPlacement(std::int32_t windowWidth, std::int32_t windowHeight, ClassicLayout const& layout,
                                Widescreen widescreen, bool integerScaling) noexcept {
    double const w = windowWidth;
    double const h = windowHeight;
    double const lw = layout.width;
    double const lh = layout.height;
    // The widest screen shown: 21:9.
    double const widest = 21 * lh / 9;
    bool const widened = widescreen == Widescreen::Extended && !layout.small;
    // A 1920 by 1080 window with a 1024 by 768 layout gives a width of 1365.3 and a scale of
    // 1.40625. The lower bound of 1 keeps a window without height from dividing by zero.
    double classicWidth = widened ? std::clamp(w * lh / std::max(h, 1.0), lw, widest) : lw;
    double scale = std::min(h / lh, w / classicWidth);
    if (integerScaling && scale >= 1) {
        // Scales below 1 stay fractional, as rounding down would give 0.
        scale = std::floor(std::min(h / lh, w / lw));
        if (widened) classicWidth = std::clamp(w / scale, lw, widest);
    }
    double const visibleLeft = (lw - classicWidth) / 2;
    ScreenPlacement placement;
    placement.scale = static_cast<float>(scale);
    // Classic x 0 lies right of the visible edge when widened: 240 pixels in that example.
    placement.originX = static_cast<float>((w - classicWidth * scale) / 2 - visibleLeft * scale);
    placement.originY = static_cast<float>((h - lh * scale) / 2);
    placement.visibleLeft = static_cast<float>(visibleLeft);
    placement.visibleRight = static_cast<float>(lw - visibleLeft);
    return placement;
}

ScreenPlacement screenPlacement(std::int32_t windowWidth, std::int32_t windowHeight) {
    Settings const& chosen = settings();
    return screenPlacement(windowWidth, windowHeight, classicLayout(smallScreenLayout()), chosen.widescreen,
                           chosen.integer_scaling);
}

}  // namespace vastrel::client::classic
