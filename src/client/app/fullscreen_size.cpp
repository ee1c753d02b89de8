/*
 * Chooses width and height separately, so sources can mix: a configured width of 1920 with height
 * 0 on a 2560 by 1440 desktop gives 1920 by 1440.
 */
#include "client/app/fullscreen_size.h"

namespace vastrel::client {

WindowSize exclusiveFullscreenSize(Settings const& chosen, std::optional<WindowSize> desktop) noexcept {
    WindowSize size;
    size.width = chosen.fullscreen_width > 0 ? chosen.fullscreen_width
                 : desktop                  ? desktop->width
                                            : chosen.window_width;
    size.height = chosen.fullscreen_height > 0 ? chosen.fullscreen_height
                  : desktop                   ? desktop->height
                                              : chosen.window_height;
    return size;
}

}  // namespace vastrel::client
