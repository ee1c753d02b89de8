// Reading classic_settings.toml: each value takes what it can and keeps its
// default otherwise, numbers are snapped to the choices the windows offer,
// and lesson progress that no lesson could have is dropped without a word;
// a [learn] value of the wrong kind is noted.
#include "client/classic/settings/classic_settings.h"

#include "client/classic/settings/movement_speed.h"
#include "client/settings/settings_toml.h"
#include "core/format.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

// The nearest of 20, 40, 60, 80 and 100; a tie takes the lower value, but
// one between 80 and 100 gives 100.
std::int32_t snappedMusicPercent(double percent) {
    // For whole numbers the limits give 30 to 20, 31 to 40, 89 to 80 and 90 to 100. Zero, negative
    // values and booleans (1 or 0) all end at 20, so this value cannot silence the music; music_on
    // does that.
    if (percent <= 30) return 20;
    if (percent <= 50) return 40;
    if (percent <= 70) return 60;
    if (percent < 90) return 80;
    return 100;
}

// An integer (its low 32 bits, signed), a finite float with no fractional
// part, or a boolean as 1 or 0.
std::optional<double> musicPercent(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (toml::value<std::int64_t> const* integer = node->as_integer()) {
        // Keeping the low 32 bits means that 4294967346 (2^32 + 50) counts as 50 and snaps to 40,
        // while 3000000000 turns negative and snaps to 20.
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(integer->get())));
    }
    if (toml::value<double> const* real = node->as_floating_point()) {
        double const value = real->get();
        // The finite test is needed for infinity, which equals its own truncation and would
        // otherwise pass as a whole number and snap to 100. 60.0 is taken as 60; 60.5 gives
        // nothing, so the default stays.
        if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
        return value;
    }
    if (toml::value<bool> const* flag = node->as_boolean()) return flag->get() ? 1.0 : 0.0;
    return std::nullopt;
}

// The array's string elements, the empty ones only when `keepEmpty`.
void appendTexts(toml::node const* node, bool keepEmpty, std::vector<std::string>& texts) {
    // A missing key and a value that is no array both leave `texts` as it was, without a note.
    toml::array const* const array = node != nullptr ? node->as_array() : nullptr;
    if (array == nullptr) return;
    for (toml::node const& element : *array) {
        std::optional<std::string> text = textValue(&element);
        // Order and duplicates are kept: "a", "", "b", "a" gives a, b, a when empty texts are not
        // wanted.
        if (text && (keepEmpty || !text->empty())) texts.push_back(std::move(*text));
    }
}

void readOptions(toml::table const& options, ClassicSettings& settings) {
    // The writer walks the same list, so a switch added to classicOptionKeys() is both read and
    // written without a change here.
    for (ClassicOptionKey const& option : classicOptionKeys()) {
        take(settings.*option.field, switchValue(options.get(option.key)));
    }
    if (std::optional<double> const speed = realNumber(options.get("system_movement_speed"))) {
        // nearestSpeedStep gives an index into the list, not a speed, so the field ends up holding
        // one of the offered steps whatever number the file has.
        settings.system_movement_speed = movementSpeedSteps()[nearestSpeedStep(*speed)];
    }
    if (std::optional<std::string> const movement = textValue(options.get("ship_movement"))) {
        // The comparison is exact: a text other than "all-at-once", be it misspelt or in capitals,
        // means one group at a time.
        settings.ship_movement_all_at_once = *movement == kAllAtOnce;
    }
}

void readSound(toml::table const& sound, ClassicSettings& settings) {
    // Out of range volumes go to the nearer end: 1.7 gives 1 and -0.2 gives 0.
    std::optional<double> const volume = realNumber(sound.get("effects_volume"));
    // A clamp cannot place NaN.
    if (volume && !std::isnan(*volume)) settings.effects_volume = static_cast<float>(std::clamp(*volume, 0.0, 1.0));
    if (std::optional<double> const percent = musicPercent(sound.get("music_percent"))) {
        settings.music_percent = snappedMusicPercent(*percent);
    }
    take(settings.mute_in_background, switchValue(sound.get("mute_in_background")));
}

void readMods(toml::table const& mods, ClassicSettings& settings) {
    // The order of the file is kept because it is the load order; empty names are dropped.
    appendTexts(mods.get("enabled"), false, settings.enabled_mods);
    take(settings.show_ai_notes, switchValue(mods.get("show_ai_notes")));
    std::optional<std::string> language = textValue(mods.get("language"));
    // An empty text is treated like a missing one, so that "en" is not replaced by no language at
    // all.
    if (language && !language->empty()) settings.language = std::move(*language);
}

// These phrases complete the words "not ..." in a note, so they have to read well after them.
constexpr std::string_view kText = "a text";
constexpr std::string_view kWhole = "a whole number";
constexpr std::string_view kSwitch = "true or false";

// The [learn] table, each value present that is not of its kind noted by
// its key and value.
struct LearnReader {
    toml::table const& learn;
    // Both members are borrowed, so a reader must not outlive the table or the list. The const
    // methods can still append, since const does not reach through a reference.
    std::vector<std::string>& notes;

    // The key may be a path inside the table, such as done[2] or resume[0].left_at, with indexes
    // from 0, so that a note points at one value.
    void note(std::string_view key, toml::node const& node, std::string_view wanted, std::string_view outcome) const {
        notes.push_back(core::format("[learn] {} = {}: not {}; {}", key, shownValue(node), wanted, outcome));
    }

    void readSwitch(bool& field, std::string_view key) const {
        toml::node const* const node = learn.get(key);
        // A missing key is normal, for example in a file that lacks it, and so gives no note; only
        // a value that is present and wrong does.
        if (node == nullptr) return;
        if (std::optional<bool> const value = switchValue(node)) {
            field = *value;
        } else {
            note(key, *node, kSwitch, "the default is kept");
        }
    }

    // One bad element costs only itself: the texts around it are still kept in their order. Unlike
    // the enabled mods, an empty text is not dropped here.
    void readDone(std::vector<std::string>& done) const {
        toml::node const* const node = learn.get("done");
        if (node == nullptr) return;
        toml::array const* const array = node->as_array();
        if (array == nullptr) {
            note("done", *node, "a list of texts", "no lesson is counted done");
            return;
        }
        for (std::size_t i = 0; i < array->size(); ++i) {
            toml::node const& element = *array->get(i);
            if (std::optional<std::string> text = textValue(&element)) {
                done.push_back(std::move(*text));
            } else {
                note(core::format("done[{}]", i), element, kText, "it is left out");
            }
        }
    }

    // An entry whose steps no lesson could have is no progress worth
    // keeping; one whose values are of the wrong kind is noted as well.
    std::optional<LessonResume> resumeEntry(std::size_t index, toml::table const& entry) const {
        // A missing key and a wrong value both come back as an empty text, but only the wrong
        // value is noted. What the empty text then means depends on the key, hence the separate
        // `outcome`.
        auto text = [&](std::string_view key, std::string_view outcome) {
            toml::node const* const node = entry.get(key);
            if (node == nullptr) return std::string();
            std::optional<std::string> value = textValue(node);
            if (!value) note(core::format("resume[{}].{}", index, key), *node, kText, outcome);
            return value.value_or(std::string());
        };
        // Here 0 stands for missing or wrong. That is unambiguous enough for the check below,
        // because steps in the file start at 1 and 0 never passes it.
        auto whole = [&](std::string_view key) {
            toml::node const* const node = entry.get(key);
            if (node == nullptr) return std::int32_t{0};
            std::optional<std::int32_t> const value = wholeNumber(node);
            if (!value) note(core::format("resume[{}].{}", index, key), *node, kWhole, "the entry is left out");
            return value.value_or(0);
        };
        // The four values are read before the entry is judged, so one entry with several wrong
        // values gets a note for each of them.
        std::int32_t const leftAt = whole("left_at");
        std::int32_t const resumeAt = whole("resume_at");
        LessonResume resume;
        resume.lesson = text("lesson", "the entry is left out");
        // An entry without a fingerprint stays in the record, but lessonProgress reports no
        // progress for it.
        resume.fingerprint = text("fingerprint", "the entry is kept without it");
        // What passes satisfies 1 <= resume_at <= left_at <= kMaxResumeStep. With left_at 5, a
        // resume_at of 3 is kept and one of 6 is dropped. A left_at of 0 fails too, as no
        // resume_at of at least 1 fits under it.
        if (resume.lesson.empty() || resumeAt < 1 || resumeAt > leftAt ||
            leftAt > static_cast<std::int32_t>(kMaxResumeStep)) {
            return std::nullopt;
        }
        // Converts to steps from 0: 5 and 3 become 4 and 2. The check above has ruled out values
        // below 1, so the subtraction cannot go negative and wrap to a huge unsigned step.
        resume.left_at = static_cast<std::uint32_t>(leftAt - 1);
        resume.resume_at = static_cast<std::uint32_t>(resumeAt - 1);
        return resume;
    }

    void readResume(std::vector<LessonResume>& kept) const {
        toml::node const* const node = learn.get("resume");
        if (node == nullptr) return;
        toml::array const* const array = node->as_array();
        if (array == nullptr) {
            note("resume", *node, "a list of tables", "no lesson resumes");
            return;
        }
        for (std::size_t i = 0; i < array->size(); ++i) {
            toml::node const& element = *array->get(i);
            toml::table const* const entry = element.as_table();
            if (entry == nullptr) {
                note(core::format("resume[{}]", i), element, "a table", "it is left out");
                continue;
            }
            // Entries keep the order of the file, which lastLessonOf relies on: it takes the last
            // match as the most recent. Dropped entries do not shift `i`, so a note's index is the
            // position in the file.
            if (std::optional<LessonResume> read = resumeEntry(i, *entry)) kept.push_back(std::move(*read));
        }
    }
};

// The notes come out in the order of these calls, not in the order of the keys in the file.
void readLearn(toml::table const& learn, ClassicSettings& settings, std::vector<std::string>& notes) {
    LearnReader const reader{learn, notes};
    reader.readDone(settings.lessons_done);
    reader.readSwitch(settings.free_play, "free_play");
    reader.readSwitch(settings.started, "started");
    reader.readResume(settings.resume);
}

}  // namespace

// For callers with no use for the notes: they are collected and discarded, and the record is the
// same.
ClassicSettings parseClassicSettings(std::string_view text, std::string& error) {
    std::vector<std::string> notes;
    return parseClassicSettings(text, error, notes);
}

ClassicSettings parseClassicSettings(std::string_view text, std::string& error, std::vector<std::string>& notes) {
    ClassicSettings settings;
    std::optional<toml::table> const root = parseSettingsToml(text, error);
    // One syntax error anywhere discards the whole text, including the tables before it.
    if (!root) return settings;
    // get_as gives null both for a missing table and for a value of another kind, such as options
    // = 3. That section then keeps its defaults, and for [learn] no note is made either.
    if (toml::table const* const options = root->get_as<toml::table>("options")) readOptions(*options, settings);
    if (toml::table const* const sound = root->get_as<toml::table>("sound")) readSound(*sound, settings);
    if (toml::table const* const games = root->get_as<toml::table>("games")) {
        take(settings.last_saved, textValue(games->get("last_saved")));
    }
    if (toml::table const* const mods = root->get_as<toml::table>("mods")) readMods(*mods, settings);
    if (toml::table const* const learn = root->get_as<toml::table>("learn")) readLearn(*learn, settings, notes);
    return settings;
}

}  // namespace vastrel::client::classic
