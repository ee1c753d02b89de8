// Reading settings.toml: permissive about the form of each value (a whole
// number written as 1280.0, a switch as 0 or 1), strict about its meaning
// (exact key texts, clamped ranges), and never failing: what cannot be
// taken keeps its default.
#include "client/settings/settings.h"

#include "client/settings/settings_keys.h"
#include "client/settings/settings_toml.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vastrel::client {
namespace {

// A number that a single-precision field holds: infinities and NaN are no
// setting's value (a clamp cannot place NaN).
std::optional<float> number(toml::node const* node) {
    std::optional<double> const value = realNumber(node);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

template <typename Value>
std::optional<Value> choice(toml::node const* node, std::span<SettingsChoice<Value> const> table) {
    std::optional<std::string> const key = textValue(node);
    return key ? choiceOf(table, *key) : std::nullopt;
}

// The chord an array element names, when it is a string that reads as one.
std::optional<KeyChord> chordAt(toml::array const& entry, std::size_t slot) {
    if (slot >= entry.size()) return std::nullopt;
    std::optional<std::string> const written = entry[slot].value_exact<std::string>();
    return written ? parseKeyChord(*written) : std::nullopt;
}

void readGraphics(toml::table const& graphics, Settings& settings) {
    take(settings.renderer, choice(graphics.get("renderer"), rendererChoices()));
    take(settings.display_mode, choice(graphics.get("display_mode"), displayModeChoices()));
    take(settings.window_width, wholeNumber(graphics.get("window_width")));
    take(settings.window_height, wholeNumber(graphics.get("window_height")));
    take(settings.fullscreen_width, wholeNumber(graphics.get("fullscreen_width")));
    take(settings.fullscreen_height, wholeNumber(graphics.get("fullscreen_height")));
    take(settings.fullscreen_refresh, number(graphics.get("fullscreen_refresh")));
    take(settings.vsync, switchValue(graphics.get("vsync")));
    take(settings.frame_limit, wholeNumber(graphics.get("frame_limit")));
    take(settings.widescreen, choice(graphics.get("widescreen"), widescreenChoices()));
    take(settings.layout, choice(graphics.get("layout"), layoutChoices()));
    take(settings.sharp_pixels, switchValue(graphics.get("sharp_pixels")));
    take(settings.integer_scaling, switchValue(graphics.get("integer_scaling")));
    take(settings.text_scale, number(graphics.get("text_scale")));
    take(settings.show_fps, switchValue(graphics.get("show_fps")));
    take(settings.hide_title_bar, switchValue(graphics.get("hide_title_bar")));
}

// A slot that is no chord is no key: the entry is the player's choice all
// the same, and keeps the mod's suggestion away.
void readModKeys(toml::table const& modKeys, ModKeyChoices& choices) {
    for (auto const& [id, value] : modKeys) {
        toml::array const* const entry = value.as_array();
        if (entry == nullptr) continue;
        KeyBinding const binding{chordAt(*entry, 0).value_or(KeyChord{}), chordAt(*entry, 1).value_or(KeyChord{})};
        choices.insert_or_assign(std::string(id.str()), binding);
    }
}

void readControls(toml::table const& controls, Settings& settings, std::vector<std::string>& notes) {
    if (toml::table const* const keys = controls.get_as<toml::table>("keys")) {
        readKeyBindings(*keys, settings.keys, notes);
    }
    if (toml::table const* const modKeys = controls.get_as<toml::table>("mod_keys")) {
        readModKeys(*modKeys, settings.mod_keys);
    }
    take(settings.right_click_moves, switchValue(controls.get("right_click_moves")));
    take(settings.double_click_seconds, number(controls.get("double_click_seconds")));
}

// The defaults are clamped like any value read.
void clampRanges(Settings& settings) {
    settings.window_width = std::clamp(settings.window_width, kMinWindowWidth, kMaxWindowSide);
    settings.window_height = std::clamp(settings.window_height, kMinWindowHeight, kMaxWindowSide);
    settings.fullscreen_width = std::max(settings.fullscreen_width, 0);
    settings.fullscreen_height = std::max(settings.fullscreen_height, 0);
    settings.frame_limit = std::clamp(settings.frame_limit, 0, kMaxFrameLimit);
    settings.text_scale = std::clamp(settings.text_scale, kMinTextScale, kMaxTextScale);
    settings.double_click_seconds =
        std::clamp(settings.double_click_seconds, kMinDoubleClickSeconds, kMaxDoubleClickSeconds);
}

}  // namespace

Settings parseSettings(std::string_view text, std::string& error) {
    std::vector<std::string> notes;
    return parseSettings(text, error, notes);
}

Settings parseSettings(std::string_view text, std::string& error, std::vector<std::string>& notes) {
    Settings settings;
    std::optional<toml::table> const root = parseSettingsToml(text, error);
    if (!root) return settings;
    if (toml::table const* const graphics = root->get_as<toml::table>("graphics")) readGraphics(*graphics, settings);
    if (toml::table const* const controls = root->get_as<toml::table>("controls")) {
        readControls(*controls, settings, notes);
    }
    if (toml::table const* const files = root->get_as<toml::table>("files")) {
        settings.saves_folder = textValue(files->get("saves_folder")).value_or(std::string());
    }
    clampRanges(settings);
    return settings;
}

}  // namespace vastrel::client
