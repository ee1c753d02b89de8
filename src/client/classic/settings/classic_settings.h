#pragma once
// The classic windows' own preferences (animation, sound and music, the
// classic game's display switches and the engine's additional ones, the last
// saved game, the mods the player switched on, lesson progress): one record
// and one file, "classic_settings.toml" in the user folder. Read once, at the
// first call of classicSettings(), and never failing towards the caller;
// unlike the client settings, saved whole by whichever window changes a
// field, right after the change. The file holds no secret: the last saved
// game is a path, nothing more.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset {
class Settings;
}

namespace vastrel::client::classic {

// The saved progress of one unfinished lesson, as the lesson runner keeps it
// (lesson_resume.h makes one from the lesson). Steps count from 0 here and
// from 1 in the file.
struct LessonResume {
    std::string lesson;           // the lesson's key, "{kind}:{id}"
    std::uint32_t left_at = 0;    // the step at which the player left
    std::uint32_t resume_at = 0;  // the step from which the lesson resumes
    std::string fingerprint;      // tells that the lesson changed since

    friend bool operator==(LessonResume const&, LessonResume const&) = default;
};

// The highest step number a resume entry of the file may hold (counted from
// 1 there): an entry beyond it is no progress of a real lesson.
inline constexpr std::uint32_t kMaxResumeStep = 10000;

// The values music_percent snaps to.
inline constexpr std::int32_t kMusicPercentSteps[] = {20, 40, 60, 80, 100};

// The two texts of ship_movement.
inline constexpr std::string_view kAllAtOnce = "all-at-once";
inline constexpr std::string_view kOneGroupAtATime = "one-group-at-a-time";

// One field per preference, named as its key in the file where the two
// agree; the window labels of the switches stand beside them.
struct ClassicSettings {
    // [options], [sound]
    bool animate_system_movement = true;  // "Animate ship movement in the system window"
    bool animate_combat_movement = true;  // "Animate ship movement in combat"
    bool sound_on = true;                 // "Sound On"
    bool classic_sound_effects = false;   // the classic sound set instead of the remastered one
    bool music_on = true;                 // together with the data set's switch: musicPlays
    std::int32_t music_percent = 100;     // one of kMusicPercentSteps
    bool fast_tactical_combat = false;
    bool show_movement_lines = false;     // "Display Ship Movement Lines"
    bool show_group_identifiers = false;  // tactical combat, as the next four
    bool show_viewing_rectangle = true;
    bool center_on_current_ship = true;
    bool show_to_hit_chances = false;
    bool tactical_grid = false;                // also in the combat replay
    float effects_volume = 0.8f;               // 0 to 1
    double system_movement_speed = 1.0;        // one of movementSpeedSteps(); 1 is the classic pace
    bool ship_movement_all_at_once = false;    // ship_movement: "all-at-once" or "one-group-at-a-time"
    bool animate_other_moves = false;          // other empires' and simultaneous turns' moves too
    bool mute_in_background = true;
    bool replay_events = false;                // each combat turn's events listed in the replay
    bool tactical_shot_notes = false;          // "Say on the map why a click fired nothing"
    bool explain_failed_orders = false;
    bool report_extras = false;                // "More in item reports"
    bool setup_saves_designs = false;          // Game Setup's Save To File saves the designs
    bool clear_tags_elsewhere = false;
    bool enemy_design_details = false;
    bool act_once_on_held_keys = false;
    // [games]
    std::string last_saved;  // UTF-8 path of the game saved most recently
    // [mods]
    std::vector<std::string> enabled_mods;  // enabled: in load order, as the Mods window stores them
    bool show_ai_notes = false;
    std::string language = "en";  // of the names that mods give their orders, options, panels and pages
    // [learn]
    std::vector<std::string> lessons_done;  // done: the keys of the lessons finished
    bool free_play = false;
    bool started = false;  // set once the player has started learning
    std::vector<LessonResume> resume;

    // Music plays only when the data set allows it and the player has it on.
    [[nodiscard]] bool musicPlays(bool allowed) const noexcept { return allowed && music_on; }
    // Switches music off unless the data set allows it and it is on; true
    // when that switched it off. Saving is the caller's.
    bool musicOffUnlessAllowed(bool allowed) noexcept;

    friend bool operator==(ClassicSettings const&, ClassicSettings const&) = default;
};

// One switch of the [options] table: its key and its field.
struct ClassicOptionKey {
    std::string_view key;
    bool ClassicSettings::*field;
};

// The 21 switches of [options] in the one order the reader and the writer
// both walk (replay_events before animate_other_moves, unlike the record).
[[nodiscard]] std::span<ClassicOptionKey const, 21> classicOptionKeys() noexcept;

// The process-wide record, read from classicSettingsPath() at the first call;
// its address never changes. Callers change its fields directly and save.
[[nodiscard]] ClassicSettings& classicSettings();

// Writes the process-wide record to classicSettingsPath(); false, with the
// warning "Could not write {}", when it could not, the old file then left
// as it was.
bool saveClassicSettings();

// "classic_settings.toml" in the user folder.
[[nodiscard]] std::filesystem::path classicSettingsPath();

// The record a file's text gives: the defaults overlaid with what the text
// holds, values of a wrong kind keeping their defaults and numbers clamped or
// snapped. A text that is not valid TOML gives all the defaults and sets
// `error` to the reason; otherwise `error` is left as it was.
[[nodiscard]] ClassicSettings parseClassicSettings(std::string_view text, std::string& error);
// The same, with one note in `notes` for each [learn] value of the wrong
// kind ("[learn] free_play = "yes": not true or false; the default is
// kept"): lesson progress is the player's own record.
[[nodiscard]] ClassicSettings parseClassicSettings(std::string_view text, std::string& error,
                                                   std::vector<std::string>& notes);

// The whole text of the file for a record: a header comment line, then the
// tables games, learn, mods, options and sound with their keys in byte-wise
// order.
[[nodiscard]] std::string classicSettingsText(ClassicSettings const& settings);

// The record of the file at `path`: the defaults when it is missing, and
// when it cannot be read or is not valid TOML, with one warning
// "{path}: {reason} (using defaults)" then. Each note of the [learn] values
// is one more warning "Settings file {}: {}".
[[nodiscard]] ClassicSettings readClassicSettingsFile(std::filesystem::path const& path);

// Replaces the file at `path` with the record's text, as saveClassicSettings.
bool writeClassicSettingsFile(std::filesystem::path const& path, ClassicSettings const& settings);

// For a game of simultaneous turns (`on`): switches the movement lines on
// and saves, unless they are on already. Nothing otherwise.
void turnOnMovementLines(bool on);

// Stores `path` as the last saved game and saves; false, writing nothing,
// when it is the one stored already, else the save's result.
bool rememberLastSaved(std::string_view path);

// The data set's "Allow CD Music": true unless Settings.txt turns it off.
[[nodiscard]] bool allowCdMusic(ruleset::Settings const& settings);

}  // namespace vastrel::client::classic
