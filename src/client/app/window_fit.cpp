/*
 * Works out a window's opening size from plain numbers, and separately asks SDL for the display
 * area that can bound it.
 */
#include "client/app/window_fit.h"

#include <SDL3/SDL_video.h>

#include <algorithm>

namespace vastrel::client {

WindowSize fittedWindowSize(WindowSize wanted, bool givenOnCommandLine, std::optional<WindowSize> usable) noexcept {
    WindowSize size = wanted;
    if (!givenOnCommandLine && usable && usable->width > 0 && usable->height > 0) {
        size.width = std::min(size.width, usable->width);
        size.height = std::min(size.height, usable->height);
    }
    // Raising comes last and so wins over the usable area: on a 640x480 area, 1600x900 shrinks to
    // 640x480 and then opens at 800x600. Sizes from the command line are raised too.
    size.width = std::max(size.width, kSmallestWindow.width);
    size.height = std::max(size.height, kSmallestWindow.height);
    return size;
}

std::optional<ScreenArea> usableArea(std::uint32_t display) {
    SDL_Rect area{};
    if (display == 0 || !SDL_GetDisplayUsableBounds(display, &area) || area.w <= 0 || area.h <= 0) return std::nullopt;
    return ScreenArea{area.x, area.y, area.w, area.h};
}

}  // namespace vastrel::client
