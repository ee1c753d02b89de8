#pragma once
// The four graphics choices of the client settings, each one table of
// (value, key text in settings.toml, display name on the Graphics page)
// read both ways.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vastrel::client {

enum class RendererChoice : std::int32_t { Auto = 0, Vulkan = 1, OpenGL = 2 };
enum class DisplayMode : std::int32_t { Windowed = 0, Borderless = 1, Fullscreen = 2 };
enum class Widescreen : std::int32_t { Extended = 0, Classic = 1 };
enum class LayoutChoice : std::int32_t { Auto = 0, Classic800x600 = 1, Classic1024x768 = 2 };

template <typename Value>
struct SettingsChoice {
    Value value;
    std::string_view key;    // in the file, compared byte for byte
    std::string_view label;  // on the Graphics page
};

[[nodiscard]] std::span<SettingsChoice<RendererChoice> const> rendererChoices() noexcept;
[[nodiscard]] std::span<SettingsChoice<DisplayMode> const> displayModeChoices() noexcept;
[[nodiscard]] std::span<SettingsChoice<Widescreen> const> widescreenChoices() noexcept;
[[nodiscard]] std::span<SettingsChoice<LayoutChoice> const> layoutChoices() noexcept;

// The key text of a value; a value outside the table writes as the first.
template <typename Value>
[[nodiscard]] std::string_view choiceKey(std::span<SettingsChoice<Value> const> table, Value value) noexcept {
    for (SettingsChoice<Value> const& choice : table) {
        if (choice.value == value) return choice.key;
    }
    return table.front().key;
}

// The value of a key text, exactly as written; nothing for any other text.
template <typename Value>
[[nodiscard]] std::optional<Value> choiceOf(std::span<SettingsChoice<Value> const> table,
                                            std::string_view key) noexcept {
    for (SettingsChoice<Value> const& choice : table) {
        if (choice.key == key) return choice.value;
    }
    return std::nullopt;
}

// The display names; "?" for a value outside the table.
[[nodiscard]] std::string_view rendererLabel(RendererChoice value) noexcept;
[[nodiscard]] std::string_view displayModeLabel(DisplayMode value) noexcept;
[[nodiscard]] std::string_view widescreenLabel(Widescreen value) noexcept;
[[nodiscard]] std::string_view layoutLabel(LayoutChoice value) noexcept;

}  // namespace vastrel::client
