/*
 * Builds the complete text of the preferences file from a record, one table per section, without
 * touching the disk or the record. The tables mirror what parseClassicSettings reads, so a key
 * added on one side needs its counterpart on the other. The text comes from the record alone: keys
 * that the record does not hold are not carried over from an older file.
 */
#include "client/classic/settings/classic_settings.h"

#include "client/settings/settings_toml.h"

namespace vastrel::client::classic {
namespace {

toml::array textArray(std::vector<std::string> const& texts) {
    toml::array array;
    for (std::string const& text : texts) array.push_back(text);
    return array;
}

toml::table optionsTable(ClassicSettings const& settings) {
    toml::table options;
    for (ClassicOptionKey const& option : classicOptionKeys()) options.insert(option.key, settings.*option.field);
    options.insert("system_movement_speed", settings.system_movement_speed);
    options.insert("ship_movement", std::string(settings.ship_movement_all_at_once ? kAllAtOnce : kOneGroupAtATime));
    return options;
}

toml::table soundTable(ClassicSettings const& settings) {
    toml::table sound;
    // Widening exposes the float's rounding: 0.8f becomes about 0.800000012 as a double.
    // classicSettingsText therefore also hands over the value as the float it is.
    sound.insert("effects_volume", double{settings.effects_volume});
    sound.insert("music_percent", std::int64_t{settings.music_percent});
    sound.insert("mute_in_background", settings.mute_in_background);
    return sound;
}

// The file counts steps from 1.
toml::table resumeTable(LessonResume const& resume) {
    toml::table entry;
    entry.insert("lesson", resume.lesson);
    // Widened to 64 bits before the addition, so even the highest 32-bit step cannot wrap to 0.
    // Step 4 of the record is written as 5, and the reader takes the 1 off again.
    entry.insert("left_at", std::int64_t{resume.left_at} + 1);
    entry.insert("resume_at", std::int64_t{resume.resume_at} + 1);
    entry.insert("fingerprint", resume.fingerprint);
    return entry;
}

toml::table learnTable(ClassicSettings const& settings) {
    toml::table learn;
    learn.insert("done", textArray(settings.lessons_done));
    learn.insert("free_play", settings.free_play);
    learn.insert("started", settings.started);
    toml::array resume;
    for (LessonResume const& entry : settings.resume) resume.push_back(resumeTable(entry));
    learn.insert("resume", std::move(resume));
    return learn;
}

toml::table modsTable(ClassicSettings const& settings) {
    toml::table mods;
    mods.insert("enabled", textArray(settings.enabled_mods));
    mods.insert("show_ai_notes", settings.show_ai_notes);
    mods.insert("language", settings.language);
    return mods;
}

}  // namespace

std::string classicSettingsText(ClassicSettings const& settings) {
    toml::table games;
    games.insert("last_saved", settings.last_saved);
    toml::table root;
    // The order of these inserts does not show in the text, as a toml::table keeps its keys
    // sorted.
    root.insert("options", optionsTable(settings));
    root.insert("sound", soundTable(settings));
    root.insert("games", std::move(games));
    root.insert("learn", learnTable(settings));
    root.insert("mods", modsTable(settings));
    FloatKey const volume{"effects_volume", settings.effects_volume};
    // The last argument is a view of one element on the local `volume`, valid for the length of
    // this call.
    return settingsFileText("# Vastrel classic client preferences", root, {&volume, 1});
}

}  // namespace vastrel::client::classic
