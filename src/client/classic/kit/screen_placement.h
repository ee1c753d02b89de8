#pragma once
// How the classic screen sits in the program's window: scaled to fit and
// centred, and, with the "extended" widescreen setting, widened up to 21:9
// so that the window's sides show more of the classic coordinates left and
// right of the classic screen. Worked out once a frame before anything
// classic is drawn; sizes and results in device pixels.

#include "client/classic/kit/classic_layout.h"
#include "client/settings/settings_choices.h"

#include <cstdint>

namespace vastrel::client::classic {

struct ScreenPlacement {
    float scale = 1;    // device pixels per classic pixel
    float originX = 0;  // device-pixel position of the classic point (0, 0)
    float originY = 0;
    // The classic x range the window shows: 0 to the layout's width unless
    // widened, then as far left of 0 as right of the width.
    float visibleLeft = 0;
    float visibleRight = 1024;

    friend bool operator==(ScreenPlacement const&, ScreenPlacement const&) = default;
};

// The placement of the layout in a window of that size. The small layout
// is never widened.
[[nodiscard]] ScreenPlacement screenPlacement(std::int32_t windowWidth, std::int32_t windowHeight,
                                              ClassicLayout const& layout, Widescreen widescreen,
                                              bool integerScaling) noexcept;
// The same for the layout in use and the client settings "widescreen" and
// "integer_scaling".
[[nodiscard]] ScreenPlacement screenPlacement(std::int32_t windowWidth, std::int32_t windowHeight);

}  // namespace vastrel::client::classic
