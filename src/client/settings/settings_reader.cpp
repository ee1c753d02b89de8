// Reading settings.toml: permissive about the form of each value (a whole
// number written as 1280.0, a switch as 0 or 1), strict about its meaning
// (exact key texts, clamped ranges), and never failing: what cannot be
// taken keeps its default.
#include "client/settings/settings.h"

#include "client/settings/settings_keys.h"
#include "client/settings/settings_toml.h"

#include "core/format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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

// Reads the keys of one table, with one note for each value present that
// is not taken ("[graphics] renderer = "banana": ...") as key bindings have.
struct TableReader {
    toml::table const& table;
    std::string_view name;
    std::vector<std::string>& notes;

    template <typename Value>
    void read(Value& field, std::string_view key, std::optional<Value> (*reader)(toml::node const*),
              std::string_view wanted) const {
        toml::node const* const node = table.get(key);
        if (node == nullptr) return;
        if (std::optional<Value> const value = reader(node)) {
            field = *value;
        } else {
            notes.push_back(core::format("[{}] {} = {}: not {}; the default is kept", name, key, shownValue(*node),
                                         wanted));
        }
    }

    template <typename Value>
    void choose(Value& field, std::string_view key, std::span<SettingsChoice<Value> const> table_) const {
        toml::node const* const node = table.get(key);
        if (node == nullptr) return;
        if (std::optional<Value> const value = choice(node, table_)) {
            field = *value;
        } else {
            std::string names;
            for (SettingsChoice<Value> const& entry : table_) {
                if (!names.empty()) names += ", ";
                names += core::format("\"{}\"", entry.key);
            }
            notes.push_back(core::format("[{}] {} = {}: not one of {}; the default is kept", name, key,
                                         shownValue(*node), names));
        }
    }
};

constexpr std::string_view kWhole = "a whole number";
constexpr std::string_view kReal = "a finite number";
constexpr std::string_view kSwitch = "true or false";

void readGraphics(TableReader const& graphics, Settings& settings) {
    graphics.choose(settings.renderer, "renderer", rendererChoices());
    graphics.choose(settings.display_mode, "display_mode", displayModeChoices());
    graphics.read(settings.window_width, "window_width", wholeNumber, kWhole);
    graphics.read(settings.window_height, "window_height", wholeNumber, kWhole);
    graphics.read(settings.fullscreen_width, "fullscreen_width", wholeNumber, kWhole);
    graphics.read(settings.fullscreen_height, "fullscreen_height", wholeNumber, kWhole);
    graphics.read(settings.fullscreen_refresh, "fullscreen_refresh", number, kReal);
    graphics.read(settings.vsync, "vsync", switchValue, kSwitch);
    graphics.read(settings.frame_limit, "frame_limit", wholeNumber, kWhole);
    graphics.choose(settings.widescreen, "widescreen", widescreenChoices());
    graphics.choose(settings.layout, "layout", layoutChoices());
    graphics.read(settings.sharp_pixels, "sharp_pixels", switchValue, kSwitch);
    graphics.read(settings.integer_scaling, "integer_scaling", switchValue, kSwitch);
    graphics.read(settings.text_scale, "text_scale", number, kReal);
    graphics.read(settings.show_fps, "show_fps", switchValue, kSwitch);
    graphics.read(settings.hide_title_bar, "hide_title_bar", switchValue, kSwitch);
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
    TableReader const reader{controls, "controls", notes};
    reader.read(settings.right_click_moves, "right_click_moves", switchValue, kSwitch);
    reader.read(settings.double_click_seconds, "double_click_seconds", number, kReal);
}

// A value clamped into its range, with a note when the file asked for one
// outside it; the defaults are clamped like any value read.
template <typename Value>
void clampNoted(Value& field, Value low, Value high, std::string_view table, std::string_view key,
                std::vector<std::string>& notes) {
    Value const clamped = std::clamp(field, low, high);
    if (clamped == field) return;
    notes.push_back(core::format("[{}] {} = {}: out of range, {} to {}; {} is used", table, key, field, low, high,
                                 clamped));
    field = clamped;
}

void clampRanges(Settings& settings, std::vector<std::string>& notes) {
    clampNoted(settings.window_width, kMinWindowWidth, kMaxWindowSide, "graphics", "window_width", notes);
    clampNoted(settings.window_height, kMinWindowHeight, kMaxWindowSide, "graphics", "window_height", notes);
    clampNoted(settings.fullscreen_width, 0, std::numeric_limits<std::int32_t>::max(), "graphics",
               "fullscreen_width", notes);
    clampNoted(settings.fullscreen_height, 0, std::numeric_limits<std::int32_t>::max(), "graphics",
               "fullscreen_height", notes);
    clampNoted(settings.frame_limit, 0, kMaxFrameLimit, "graphics", "frame_limit", notes);
    clampNoted(settings.text_scale, kMinTextScale, kMaxTextScale, "graphics", "text_scale", notes);
    clampNoted(settings.double_click_seconds, kMinDoubleClickSeconds, kMaxDoubleClickSeconds, "controls",
               "double_click_seconds", notes);
}

// The tables this version does not read, as TOML text: a newer version's or
// a tool's, kept for the next write.
std::string unknownTables(toml::table const& root) {
    toml::table kept;
    for (auto const& [key, value] : root) {
        if (key.str() == "graphics" || key.str() == "controls" || key.str() == "files") continue;
        // Tables only: a plain value written after our tables would land in
        // the last of them.
        if (!value.is_table() && !value.is_array_of_tables()) continue;
        kept.insert(key, value);
    }
    if (kept.empty()) return {};
    std::ostringstream text;
    text << toml::toml_formatter(kept);
    return std::move(text).str();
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
    if (toml::table const* const graphics = root->get_as<toml::table>("graphics")) {
        readGraphics(TableReader{*graphics, "graphics", notes}, settings);
    }
    if (toml::table const* const controls = root->get_as<toml::table>("controls")) {
        readControls(*controls, settings, notes);
    }
    if (toml::table const* const files = root->get_as<toml::table>("files")) {
        settings.saves_folder = textValue(files->get("saves_folder")).value_or(std::string());
    }
    clampRanges(settings, notes);
    settings.unknown_tables = unknownTables(*root);
    return settings;
}

}  // namespace vastrel::client
