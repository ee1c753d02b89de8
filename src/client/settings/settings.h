#pragma once
// The client's own settings (graphics and display, mouse and keys, where
// saved games go), one record and one file, "settings.toml" in the user
// folder. Read once, at the first call of settings(), and never failing
// towards the caller; written whole by saveSettings() after a change. The
// file holds no secret: no password, token or key is ever one of its keys.

#include "client/input/key_actions.h"
#include "client/input/mod_keys.h"
#include "client/settings/settings_choices.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {

// The ranges that reading clamps to (the fullscreen size only from below).
inline constexpr std::int32_t kMinWindowWidth = 640;
inline constexpr std::int32_t kMinWindowHeight = 480;
inline constexpr std::int32_t kMaxWindowSide = 16384;
inline constexpr std::int32_t kMaxFrameLimit = 1000;
inline constexpr float kMinTextScale = 0.75f;
inline constexpr float kMaxTextScale = 2.0f;
inline constexpr float kMinDoubleClickSeconds = 0.1f;
inline constexpr float kMaxDoubleClickSeconds = 1.0f;

// One field per key of the file, named as the key.
struct Settings {
    // [graphics]
    RendererChoice renderer = RendererChoice::Auto;
    DisplayMode display_mode = DisplayMode::Windowed;
    std::int32_t window_width = 1600;
    std::int32_t window_height = 900;
    std::int32_t fullscreen_width = 0;  // 0: the desktop's
    std::int32_t fullscreen_height = 0;
    float fullscreen_refresh = 0.0f;  // Hz; 0: no preference
    bool vsync = true;
    std::int32_t frame_limit = 0;  // frames a second while vsync is off; 0: none
    Widescreen widescreen = Widescreen::Extended;
    LayoutChoice layout = LayoutChoice::Auto;
    bool sharp_pixels = false;
    bool integer_scaling = false;
    float text_scale = 1.0f;  // of the texts the client writes itself
    bool show_fps = false;
    bool hide_title_bar = false;
    // [controls.keys] and [controls.mod_keys]
    KeyBindings keys = defaultKeyBindings();
    ModKeyChoices mod_keys;
    // [controls]
    bool right_click_moves = true;
    float double_click_seconds = 0.3f;
    // [files]; empty: "saves" in the user folder (savesFolder)
    std::string saves_folder;
    // The file's tables this version does not read, as TOML text, written
    // back as they were.
    std::string unknown_tables;

    friend bool operator==(Settings const&, Settings const&) = default;
};

// The process-wide record, read from settingsPath() at the first call; its
// address never changes.
[[nodiscard]] Settings& settings();

// Writes the process-wide record to settingsPath(); false, with the warning
// "Could not write {}", when it could not, the old file then left as it was.
bool saveSettings();

// The record a file's text gives: the defaults overlaid with what the text
// holds. A text that is not valid TOML gives all the defaults and sets
// `error` to the reason; otherwise `error` is left as it was.
[[nodiscard]] Settings parseSettings(std::string_view text, std::string& error);
// The same, adding one note to `notes` for each value that is not taken as
// written: a [controls.keys] entry (its action, its value, why, and what it
// keeps), a value of the wrong type or none of its choices (the default is
// kept), one out of its range (the nearest end is used).
[[nodiscard]] Settings parseSettings(std::string_view text, std::string& error, std::vector<std::string>& notes);

// The whole text of the file for a record: a header comment line, then the
// tables with their keys in byte-wise order.
[[nodiscard]] std::string settingsText(Settings const& settings);

// The record of the file at `path`: the defaults when it is missing, and
// when it cannot be read or is not valid TOML, with one warning
// "Settings file {}: {}" then, which says where the file is kept: it is
// moved aside (settings_store.h) before the first save replaces it. Each
// note of the key bindings is one more warning "Settings file {}: {}".
[[nodiscard]] Settings readSettingsFile(std::filesystem::path const& path);

// Replaces the file at `path` with the record's text through a temporary
// file; refuses a folder or a write-protected file there. False, with the
// warning "Could not write {}", on any failure, the old file kept whole.
bool writeSettingsFile(std::filesystem::path const& path, Settings const& settings);

}  // namespace vastrel::client
