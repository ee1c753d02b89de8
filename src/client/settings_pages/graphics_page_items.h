#pragma once
// The texts and selection of the Graphics page's number combos, as plain
// values: the fullscreen resolution, the window size and the frame-rate
// limit. A combo's preview always names the setting as it is, offered or
// not; an item is selected only when it equals the setting exactly.

#include "client/app/mode.h"
#include "client/settings/settings.h"

#include <span>
#include <string>
#include <vector>

namespace vastrel::client::pages {

struct ComboItem {
    std::string text;
    bool selected = false;

    friend bool operator==(ComboItem const&, ComboItem const&) = default;
};

// "Desktop" below a width of 1, else "{} x {} @ {:.0f} Hz".
[[nodiscard]] std::string resolutionPreview(Settings const& settings);
// "Desktop", then each of the display's modes in the order given, its rate
// rounded in the text only.
[[nodiscard]] std::vector<ComboItem> resolutionItems(Settings const& settings,
                                                     std::span<FullscreenMode const> modes);

// The eight sizes offered, as "{} x {}".
struct WindowSize {
    std::int32_t width;
    std::int32_t height;
};
[[nodiscard]] std::span<WindowSize const> windowSizes() noexcept;
[[nodiscard]] std::string windowSizePreview(Settings const& settings);
[[nodiscard]] std::vector<ComboItem> windowSizeItems(Settings const& settings);

// 0 (unlimited), 30, 60, 120, 144, 240.
[[nodiscard]] std::span<std::int32_t const> frameLimits() noexcept;
// "Unlimited" below 1, else "{} fps" with whatever the file held.
[[nodiscard]] std::string frameLimitPreview(std::int32_t limit);
[[nodiscard]] std::vector<ComboItem> frameLimitItems(std::int32_t limit);

}  // namespace vastrel::client::pages
