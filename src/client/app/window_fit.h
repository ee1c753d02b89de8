#pragma once
// The size a window opens at: one the command line did not name is held
// within the display's usable area (the desktop without its panels), so
// that the 1600x900 default neither hangs off a smaller screen nor is wider
// than it; and no window is smaller than the client's smallest.

#include "client/app/fullscreen_size.h"

#include <optional>

namespace vastrel::client {

inline constexpr WindowSize kSmallestWindow{800, 600};

// A part of the desktop, in the windowing library's screen coordinates.
struct ScreenArea {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The usable area of a display of the windowing library (0: none), when
// the system tells it.
[[nodiscard]] std::optional<ScreenArea> usableArea(std::uint32_t display);

// `usable` is the display's usable area, when the system tells it.
[[nodiscard]] WindowSize fittedWindowSize(WindowSize wanted, bool givenOnCommandLine,
                                          std::optional<WindowSize> usable) noexcept;

}  // namespace vastrel::client
