/*
 * Builds the texts and selection marks for the number combos of the Graphics page from plain
 * values, without drawing. The item lists follow the order of their source, and the page turns a
 * chosen index back into a value through that same order.
 */
#include "client/settings_pages/graphics_page_items.h"

#include "core/format.h"

#include <array>

namespace vastrel::client::pages {
namespace {

// The page uses a chosen item's index in this table directly, so windowSizeItems must add one item
// per entry, in this order.
constexpr std::array<WindowSize, 8> kWindowSizes{{
    {1280, 720}, {1280, 800}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1080}, {2560, 1440}, {3440, 1440},
}};

constexpr std::array<std::int32_t, 6> kFrameLimits{0, 30, 60, 120, 144, 240};

// Rounding affects the text alone: 59.94 and 60 both read "60 Hz", so the text cannot identify a
// mode.
std::string modeText(std::int32_t width, std::int32_t height, float refresh) {
    return core::format("{} x {} @ {:.0f} Hz", width, height, refresh);
}

std::string sizeText(std::int32_t width, std::int32_t height) { return core::format("{} x {}", width, height); }

}  // namespace

std::string resolutionPreview(Settings const& s) {
    if (s.fullscreen_width < 1) return "Desktop";
    return modeText(s.fullscreen_width, s.fullscreen_height, s.fullscreen_refresh);
}

std::vector<ComboItem> resolutionItems(Settings const& s, std::span<FullscreenMode const> modes) {
    // The extra first item shifts the modes by one: modes[0] is item 1, which the page undoes by
    // subtracting one.
    std::vector<ComboItem> items{{"Desktop", s.fullscreen_width == 0}};
    for (FullscreenMode const& mode : modes) {
        // The rate is compared exactly, unrounded, so of two modes that read alike only the one
        // stored is marked.
        bool const selected = mode.width == s.fullscreen_width && mode.height == s.fullscreen_height &&
                              mode.refreshRate == s.fullscreen_refresh;
        items.push_back({modeText(mode.width, mode.height, mode.refreshRate), selected});
    }
    return items;
}

std::span<WindowSize const> windowSizes() noexcept { return kWindowSizes; }

std::string windowSizePreview(Settings const& s) { return sizeText(s.window_width, s.window_height); }

std::vector<ComboItem> windowSizeItems(Settings const& s) {
    std::vector<ComboItem> items;
    // A window size outside the table, such as 1300 x 700, leaves no item marked.
    for (WindowSize const size : kWindowSizes) {
        items.push_back({sizeText(size.width, size.height),
                         size.width == s.window_width && size.height == s.window_height});
    }
    return items;
}

std::span<std::int32_t const> frameLimits() noexcept { return kFrameLimits; }

// A limit of 75 reads "75 fps" here although frameLimitItems offers no such item.
std::string frameLimitPreview(std::int32_t limit) {
    return limit < 1 ? std::string("Unlimited") : core::format("{} fps", limit);
}

std::vector<ComboItem> frameLimitItems(std::int32_t limit) {
    std::vector<ComboItem> items;
    for (std::int32_t const offered : kFrameLimits) {
        items.push_back({offered == 0 ? std::string("Unlimited") : core::format("{} fps", offered), offered == limit});
    }
    return items;
}

}  // namespace vastrel::client::pages
