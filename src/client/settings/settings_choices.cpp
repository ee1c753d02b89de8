/*
 * Pairs the values of the graphics enums with their key texts and display names in constant
 * tables, and hands the tables out as spans over static storage, so a span or label stays valid
 * for the whole run. The label functions search the same tables through those accessors, so a
 * listed choice and a shown label cannot differ. Row order counts: choiceKey writes the first
 * row's key for an unlisted value.
 */
#include "client/settings/settings_choices.h"

#include <array>

namespace vastrel::client {
namespace {

constexpr std::array<SettingsChoice<RendererChoice>, 3> kRenderers{{
    {RendererChoice::Auto, "auto", "Automatic (Vulkan, else OpenGL)"},
    {RendererChoice::Vulkan, "vulkan", "Vulkan"},
    {RendererChoice::OpenGL, "opengl", "OpenGL"},
}};

constexpr std::array<SettingsChoice<DisplayMode>, 3> kDisplayModes{{
    {DisplayMode::Windowed, "windowed", "Windowed"},
    {DisplayMode::Borderless, "borderless", "Borderless fullscreen"},
    {DisplayMode::Fullscreen, "fullscreen", "Exclusive fullscreen"},
}};

constexpr std::array<SettingsChoice<Widescreen>, 2> kWidescreens{{
    {Widescreen::Extended, "extended", "Extended (use the whole width)"},
    {Widescreen::Classic, "classic", "Classic 4:3 (bars at the sides)"},
}};

// A label can be reworded without touching files, but after a changed key, files that hold the old
// text fall back to the default with a note.
constexpr std::array<SettingsChoice<LayoutChoice>, 3> kLayouts{{
    {LayoutChoice::Auto, "auto", "Automatic (800x600 on a desktop 800 wide or less)"},
    {LayoutChoice::Classic800x600, "800x600", "800x600"},
    {LayoutChoice::Classic1024x768, "1024x768", "1024x768"},
}};

template <typename Value>
std::string_view labelOf(std::span<SettingsChoice<Value> const> table, Value value) noexcept {
    for (SettingsChoice<Value> const& choice : table) {
        if (choice.value == value) return choice.label;
    }
    // Reached by a value cast from a number with no row, such as 2 for Widescreen, whose rows hold
    // 0 and 1.
    return "?";
}

}  // namespace

std::span<SettingsChoice<RendererChoice> const> rendererChoices() noexcept { return kRenderers; }
std::span<SettingsChoice<DisplayMode> const> displayModeChoices() noexcept { return kDisplayModes; }
std::span<SettingsChoice<Widescreen> const> widescreenChoices() noexcept { return kWidescreens; }
std::span<SettingsChoice<LayoutChoice> const> layoutChoices() noexcept { return kLayouts; }

std::string_view rendererLabel(RendererChoice value) noexcept { return labelOf(rendererChoices(), value); }
std::string_view displayModeLabel(DisplayMode value) noexcept { return labelOf(displayModeChoices(), value); }
std::string_view widescreenLabel(Widescreen value) noexcept { return labelOf(widescreenChoices(), value); }
std::string_view layoutLabel(LayoutChoice value) noexcept { return labelOf(layoutChoices(), value); }

}  // namespace vastrel::client
