/*
 * Turns a settings record into the complete text of a settings file. The entry point gathers a
 * graphics table, a controls table and the saves folder under one root, has the shared TOML
 * printer render it, and appends the tables it does not know. The record is only read and nothing
 * here touches the disk, so the same record can be rendered at any time.
 */
#include "client/settings/settings.h"

#include "client/settings/settings_toml.h"

#include <array>
#include <optional>

namespace vastrel::client {
namespace {

// Position alone tells the slots apart, so both entries are written even when one is empty: a mod
// action with just an alternative key becomes an array of an empty text and that key's name.
toml::array chordTexts(std::string first, std::string second) {
    toml::array texts;
    texts.push_back(std::move(first));
    texts.push_back(std::move(second));
    return texts;
}

// A mod action's slot without a key is written as the empty text.
std::string modChordText(KeyChord const& chord) { return chord.empty() ? std::string() : keyChordName(chord); }

// Choices are looked up in the same tables the Graphics page draws its combos from, so a new
// choice added there is covered here too.
template <typename Value>
std::string keyOf(std::span<SettingsChoice<Value> const> table, Value value) {
    return std::string(choiceKey(table, value));
}

toml::table graphicsTable(Settings const& settings) {
    toml::table graphics;
    graphics.insert("renderer", keyOf(rendererChoices(), settings.renderer));
    graphics.insert("display_mode", keyOf(displayModeChoices(), settings.display_mode));
    // TOML integers are 64-bit and its floats are doubles, hence the widening; the braces make the
    // compiler reject a narrowing conversion.
    graphics.insert("window_width", std::int64_t{settings.window_width});
    graphics.insert("window_height", std::int64_t{settings.window_height});
    graphics.insert("fullscreen_width", std::int64_t{settings.fullscreen_width});
    graphics.insert("fullscreen_height", std::int64_t{settings.fullscreen_height});
    // A float inserted here or in controlsTable also needs its entry in the floats list of
    // settingsText, or it is printed with the long digits of the widened value.
    graphics.insert("fullscreen_refresh", double{settings.fullscreen_refresh});
    graphics.insert("vsync", settings.vsync);
    graphics.insert("frame_limit", std::int64_t{settings.frame_limit});
    graphics.insert("widescreen", keyOf(widescreenChoices(), settings.widescreen));
    graphics.insert("layout", keyOf(layoutChoices(), settings.layout));
    graphics.insert("sharp_pixels", settings.sharp_pixels);
    graphics.insert("integer_scaling", settings.integer_scaling);
    graphics.insert("text_scale", double{settings.text_scale});
    graphics.insert("show_fps", settings.show_fps);
    graphics.insert("hide_title_bar", settings.hide_title_bar);
    return graphics;
}

toml::table controlsTable(Settings const& settings) {
    toml::table controls;
    controls.insert("right_click_moves", settings.right_click_moves);
    controls.insert("double_click_seconds", double{settings.double_click_seconds});
    toml::table keys;
    for (KeyActionInfo const& action : keyActions()) {
        KeyBinding const& binding = settings.keys[action.id];
        keys.insert(action.settingsKey, chordTexts(keyChordName(binding.primary), keyChordName(binding.alternative)));
    }
    controls.insert("keys", std::move(keys));
    // With no stored mod bindings the sub-table is left out, rather than written empty.
    if (!settings.mod_keys.empty()) {
        toml::table modKeys;
        // Ids are written as stored, without checking them against the actions known now, so the
        // choice for an action that is gone survives a save.
        for (auto const& [id, binding] : settings.mod_keys) {
            modKeys.insert(id, chordTexts(modChordText(binding.primary), modChordText(binding.alternative)));
        }
        controls.insert("mod_keys", std::move(modKeys));
    }
    return controls;
}

}  // namespace

std::string settingsText(Settings const& settings) {
    toml::table files;
    files.insert("saves_folder", settings.saves_folder);
    toml::table root;
    root.insert("graphics", graphicsTable(settings));
    root.insert("controls", controlsTable(settings));
    root.insert("files", std::move(files));
    // These keys must match the names inserted above. The values come from the record because the
    // document holds only the widened doubles.
    std::array<FloatKey, 3> const floats{{{"fullscreen_refresh", settings.fullscreen_refresh},
                                          {"text_scale", settings.text_scale},
                                          {"double_click_seconds", settings.double_click_seconds}}};
    std::string text = settingsFileText("# Vastrel settings (graphics, display, controls, files)", root, floats);
    // Tables of other programs or later versions go after ours, as they were
    // read: among ours, the shortest-float step could take one of their keys
    // for ours of the same name.
    if (!settings.unknown_tables.empty()) text += "\n" + settings.unknown_tables + "\n";
    return text;
}

}  // namespace vastrel::client
