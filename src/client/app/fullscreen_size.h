#pragma once
// The size exclusive fullscreen asks the display for: the configured one
// where it is set, else the desktop's own, else the window's configured
// size when the display names no desktop mode.

#include "client/settings/settings.h"

#include <cstdint>
#include <optional>

namespace vastrel::client {

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(WindowSize const&, WindowSize const&) = default;
};

[[nodiscard]] WindowSize exclusiveFullscreenSize(Settings const& chosen, std::optional<WindowSize> desktop) noexcept;

}  // namespace vastrel::client
