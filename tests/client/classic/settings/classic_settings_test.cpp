// classic_settings.toml as text: what each key takes, what snaps and what is
// dropped, and the text a record is written as.
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/movement_speed.h"
#include "ruleset/settings.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Reads a text that must be accepted: a message in error fails the calling test and shows the
// text. EXPECT is needed rather than ASSERT, because GoogleTest's fatal checks return without a
// value and so do not compile in a function that returns a record. Texts meant to be refused call
// parseClassicSettings directly instead.
ClassicSettings parsed(std::string const& text) {
    std::string error;
    ClassicSettings const settings = parseClassicSettings(text, error);
    EXPECT_EQ(error, "") << text;
    return settings;
}

TEST(ClassicSettingsReading, DefaultsAreEveryFieldsOwn) {
    ClassicSettings const settings = parsed("");
    // Both sides take their defaults from the same type, so this holds whatever those defaults
    // are. The literals below pin the values themselves.
    EXPECT_EQ(settings, ClassicSettings{});
    EXPECT_EQ(settings.system_movement_speed, 1.0);
    EXPECT_FALSE(settings.ship_movement_all_at_once) << "one group at a time";
    EXPECT_EQ(settings.effects_volume, 0.8f);
    EXPECT_EQ(settings.music_percent, 100);
    EXPECT_EQ(settings.language, "en");
    EXPECT_TRUE(settings.mute_in_background);
    EXPECT_EQ(settings.last_saved, "");
    EXPECT_TRUE(settings.enabled_mods.empty() && settings.lessons_done.empty() && settings.resume.empty());
    EXPECT_FALSE(settings.show_ai_notes || settings.free_play || settings.started);
    // A switch not named here must start off. A new switch that starts on has to be added to this
    // set, or the loop below fails with its key.
    std::set<std::string_view> const onByDefault = {"animate_system_movement", "animate_combat_movement", "sound_on",
                                                    "music_on", "show_viewing_rectangle", "center_on_current_ship"};
    for (ClassicOptionKey const& option : classicOptionKeys()) {
        EXPECT_EQ(settings.*option.field, onByDefault.contains(option.key)) << option.key;
    }
}

TEST(ClassicSettingsReading, TheSwitchTableHoldsEachFieldOnceInItsOwnOrder) {
    // The count is part of the span's type, so a table of another length fails to compile here.
    // Changing the number of switches means changing this 21, the expected list below and the key
    // count in EveryFieldComesBack.
    std::span<ClassicOptionKey const, 21> const options = classicOptionKeys();
    std::vector<std::string_view> keys;
    for (ClassicOptionKey const& option : options) keys.push_back(option.key);
    std::vector<std::string_view> const expected = {
        "animate_system_movement", "animate_combat_movement", "sound_on",
        "classic_sound_effects",   "music_on",                "fast_tactical_combat",
        "show_movement_lines",     "show_group_identifiers",  "show_viewing_rectangle",
        "center_on_current_ship",  "show_to_hit_chances",     "tactical_grid",
        "replay_events",           "animate_other_moves",     "tactical_shot_notes",
        "explain_failed_orders",   "report_extras",           "setup_saves_designs",
        "clear_tags_elsewhere",    "enemy_design_details",    "act_once_on_held_keys"};
    // Vectors compare in order, so moving a row of the table fails as surely as renaming one.
    EXPECT_EQ(keys, expected);
    // Each key reaches its own field: switching one on changes that field alone.
    for (ClassicOptionKey const& option : options) {
        // Starts from fresh defaults for each key, so that one key's change cannot hide in the
        // next comparison.
        ClassicSettings flipped;
        flipped.*option.field = !(flipped.*option.field);
        // Writes the opposite of the default, since a key that was ignored would otherwise pass
        // unnoticed. sound_on starts on, so its text is "sound_on = false"; tactical_grid starts
        // off, so its text is "tactical_grid = true".
        std::string text = "[options]\n" + std::string(option.key) + (flipped.*option.field ? " = true" : " = false");
        EXPECT_EQ(parsed(text), flipped) << option.key;
    }
}

// A syntax error anywhere, and a text refused before the TOML library sees
// it, give every default: nothing of the document is taken.
TEST(ClassicSettingsReading, TextsThatAreNoTomlGiveAllTheDefaults) {
    // Each text opens with a valid sound_on = false, which differs from the default, so a reader
    // that kept what it had read before the error would fail the comparison. The faults are a key
    // without a value, an unclosed table header, a raw control character inside a string, a
    // carriage return without its line feed, and a key given twice.
    std::vector<std::string> const texts = {
        "[options]\nsound_on = false\nmusic_on = \n",
        "[options]\nsound_on = false\n[sound]\nmusic_percent = 40\n[games\n",
        "[options]\nsound_on = false\n[games]\nlast_saved = \"a\x01b\"\n",
        "[options]\nsound_on = false\n# a lone carriage return \r here\n",
        "[options]\nsound_on = false\nsound_on = true\n",
    };
    for (std::string const& text : texts) {
        std::string error;
        EXPECT_EQ(parseClassicSettings(text, error), ClassicSettings{}) << text;
        EXPECT_NE(error, "") << text;
        // The message has to fit on one line, even where the text at fault spans several.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// One text and its effect, given as a change to the defaults rather than as a whole record. The
// comparison covers the full record, so a case also fails when its text disturbs a field that
// change leaves alone.
struct ReadCase {
    char const* name;
    char const* text;
    std::function<void(ClassicSettings&)> change;  // what the text makes of the defaults
};

TEST(ClassicSettingsReading, EachKeyTakesWhatItCanAndSnapsOrKeepsItsDefault) {
    // An empty change means that the value is passed over and the default stays. Speed 3 becomes 4
    // because log2(3) is about 1.58, which is 0.42 from the step 4 and 0.58 from the step 2. The
    // integer 2^53 is taken and snaps to 8, but 2^53 + 1 has no exact double and is dropped. Music
    // 70 lies midway between 60 and 80 and goes down, while 90 goes up to 100. Music 4294967336 is
    // 2^32 + 40, and its low 32 bits give 40.
    std::vector<ReadCase> const cases = {
        // Movement speed: the nearest step on a log scale.
        {"speed 3", "[options]\nsystem_movement_speed = 3.0", [](auto& s) { s.system_movement_speed = 4; }},
        {"speed 0.3", "[options]\nsystem_movement_speed = 0.3", [](auto& s) { s.system_movement_speed = 0.25; }},
        {"speed 100", "[options]\nsystem_movement_speed = 100.0", [](auto& s) { s.system_movement_speed = 8; }},
        {"speed 0", "[options]\nsystem_movement_speed = 0.0", [](auto&) {}},
        {"speed -2", "[options]\nsystem_movement_speed = -2.0", [](auto&) {}},
        {"speed nan", "[options]\nsystem_movement_speed = nan", [](auto&) {}},
        {"speed integer 2", "[options]\nsystem_movement_speed = 2", [](auto& s) { s.system_movement_speed = 2; }},
        {"speed integer 2^53", "[options]\nsystem_movement_speed = 9007199254740992",
         [](auto& s) { s.system_movement_speed = 8; }},
        {"speed integer above 2^53", "[options]\nsystem_movement_speed = 9007199254740993", [](auto&) {}},
        {"speed string", "[options]\nsystem_movement_speed = \"4\"", [](auto&) {}},
        // Music: the nearest of 20 to 100, ties to the lower but 90 to 100.
        {"music 90", "[sound]\nmusic_percent = 90", [](auto&) {}},
        {"music 89", "[sound]\nmusic_percent = 89", [](auto& s) { s.music_percent = 80; }},
        {"music 70", "[sound]\nmusic_percent = 70", [](auto& s) { s.music_percent = 60; }},
        {"music 71", "[sound]\nmusic_percent = 71", [](auto& s) { s.music_percent = 80; }},
        {"music 50", "[sound]\nmusic_percent = 50", [](auto& s) { s.music_percent = 40; }},
        {"music 30", "[sound]\nmusic_percent = 30", [](auto& s) { s.music_percent = 20; }},
        {"music 10", "[sound]\nmusic_percent = 10", [](auto& s) { s.music_percent = 20; }},
        {"music -5", "[sound]\nmusic_percent = -5", [](auto& s) { s.music_percent = 20; }},
        {"music 55.5", "[sound]\nmusic_percent = 55.5", [](auto&) {}},
        {"music 60.0", "[sound]\nmusic_percent = 60.0", [](auto& s) { s.music_percent = 60; }},
        {"music -1e20", "[sound]\nmusic_percent = -1e20", [](auto& s) { s.music_percent = 20; }},
        {"music inf", "[sound]\nmusic_percent = -inf", [](auto&) {}},
        {"music true", "[sound]\nmusic_percent = true", [](auto& s) { s.music_percent = 20; }},
        {"music low 32 bits", "[sound]\nmusic_percent = 4294967336", [](auto& s) { s.music_percent = 40; }},
        {"music string", "[sound]\nmusic_percent = \"40\"", [](auto&) {}},
        // Effects: clamped to 0..1.
        {"effects 1.5", "[sound]\neffects_volume = 1.5", [](auto& s) { s.effects_volume = 1.0f; }},
        {"effects -0.2", "[sound]\neffects_volume = -0.2", [](auto& s) { s.effects_volume = 0.0f; }},
        {"effects 0.25", "[sound]\neffects_volume = 0.25", [](auto& s) { s.effects_volume = 0.25f; }},
        {"effects integer 0", "[sound]\neffects_volume = 0", [](auto& s) { s.effects_volume = 0.0f; }},
        {"effects 1e300", "[sound]\neffects_volume = 1e300", [](auto& s) { s.effects_volume = 1.0f; }},
        {"effects nan", "[sound]\neffects_volume = nan", [](auto&) {}},
        {"effects boolean", "[sound]\neffects_volume = false", [](auto&) {}},
        // Switches: a boolean or an integer.
        {"switch integer", "[options]\nsound_on = 0\ntactical_grid = -7", [](auto& s) {
             // Zero is off and any other integer is on, negative ones included. The two switches
             // start on and off respectively, so both values show as a change.
             s.sound_on = false;
             s.tactical_grid = true;
         }},
        {"switch of another kind", "[options]\nsound_on = \"false\"\nmusic_on = 0.0", [](auto&) {}},
        {"mute", "[sound]\nmute_in_background = false", [](auto& s) { s.mute_in_background = false; }},
        // Ship movement: "all-at-once" exactly, any other string the other.
        {"all at once", "[options]\nship_movement = \"all-at-once\"", [](auto& s) { s.ship_movement_all_at_once = true; }},
        {"one group", "[options]\nship_movement = \"one-group-at-a-time\"\n", [](auto&) {}},
        {"movement other text", "[options]\nship_movement = \"All-At-Once\"", [](auto&) {}},
        {"movement of another kind", "[options]\nship_movement = true", [](auto&) {}},
        // Tables that are missing, or no tables, leave their fields.
        {"options not a table", "options = 3\n[sound]\nmusic_percent = 40", [](auto& s) { s.music_percent = 40; }},
        {"unknown keys and tables", "[options]\nbrightness = 3\n[extra]\nsound_on = false\n[sound.more]\nx = 1",
         [](auto&) {}},
        // Games.
        {"last saved", "[games]\nlast_saved = \"/home/p/saves/b\u00e9ta.gam\"",
         [](auto& s) { s.last_saved = "/home/p/saves/b\u00e9ta.gam"; }},
        {"last saved empty", "[games]\nlast_saved = \"\"", [](auto&) {}},
        {"last saved number", "[games]\nlast_saved = 3", [](auto&) {}},
        // Mods.
        {"language", "[mods]\nlanguage = \"de\"", [](auto& s) { s.language = "de"; }},
        {"language empty", "[mods]\nlanguage = \"\"", [](auto&) {}},
        {"language number", "[mods]\nlanguage = 4", [](auto&) {}},
        {"enabled", "[mods]\nenabled = [\"b\", \"\", 3, \"a\", [\"c\"]]",
         [](auto& s) { s.enabled_mods = {"b", "a"}; }},
        {"enabled no array", "[mods]\nenabled = \"a\"", [](auto&) {}},
        {"notes", "[mods]\nshow_ai_notes = 1", [](auto& s) { s.show_ai_notes = true; }},
        // Learn.
        {"done", "[learn]\ndone = [\"tutorial:a\", \"\", 2, \"training:b\"]",
         [](auto& s) { s.lessons_done = {"tutorial:a", "", "training:b"}; }},
        {"learn switches", "[learn]\nfree_play = true\nstarted = 1", [](auto& s) {
             // Both start off; the pair shows that these switches take a boolean and an integer
             // alike.
             s.free_play = true;
             s.started = true;
         }},
    };
    for (ReadCase const& readCase : cases) {
        // The expected record is built anew for each case, so changes do not add up from one case
        // to the next.
        ClassicSettings expected;
        readCase.change(expected);
        EXPECT_EQ(parsed(readCase.text), expected) << readCase.name;
    }
}

// Puts the entries under [learn] and hands back only the resume list. The text may also open its
// own [[learn.resume]] tables, as those headers name their full path. Because it goes through
// parsed, an entry that is dropped must not count as an error of the document.
std::vector<LessonResume> resumeOf(std::string const& entries) { return parsed("[learn]\n" + entries).resume; }

TEST(ClassicSettingsReading, ResumeEntriesCountFromOneInTheFileAndOnlyPossibleOnesStay) {
    // The record counts steps from zero, so left_at = 3 and resume_at = 2 are held as 2 and 1. The
    // upper bound below works the same way: 10000 in the file is 9999 in the record. In the mixed
    // forms, 2.0 is the whole number 2 and true counts as 1, which gives 1 and 0.
    EXPECT_EQ(resumeOf("resume = [{lesson = \"tutorial:a\", left_at = 3, resume_at = 2, fingerprint = \"0f\"}]"),
              (std::vector<LessonResume>{{"tutorial:a", 2, 1, "0f"}}));
    // The bounds themselves are taken.
    EXPECT_EQ(resumeOf("resume = [{lesson = \"a\", left_at = 10000, resume_at = 1}]"),
              (std::vector<LessonResume>{{"a", 9999, 0, ""}}));
    // Whole numbers in any of their forms; a fingerprint that is no text is empty.
    EXPECT_EQ(resumeOf("resume = [{lesson = \"a\", left_at = 2.0, resume_at = true, fingerprint = 7}]"),
              (std::vector<LessonResume>{{"a", 1, 0, ""}}));
    // Dropped: resume after left, left beyond the last step, steps missing or
    // of another kind, no lesson, and elements that are no tables.
    std::vector<std::string> const dropped = {
        "{lesson = \"a\", left_at = 3, resume_at = 4}",
        "{lesson = \"a\", left_at = 10001, resume_at = 2}",
        "{lesson = \"a\", left_at = 0, resume_at = 0}",
        "{lesson = \"a\", left_at = 3}",
        "{lesson = \"a\", left_at = 3, resume_at = 1.5}",
        "{lesson = \"a\", left_at = 3, resume_at = \"1\"}",
        "{lesson = \"a\", left_at = 4294967299, resume_at = 1}",
        "{lesson = \"a\", left_at = -3, resume_at = -4}",
        "{lesson = \"\", left_at = 3, resume_at = 2}",
        "{lesson = 5, left_at = 3, resume_at = 2}",
        "{left_at = 3, resume_at = 2}",
        "\"tutorial:a\"",
        "[3, 2]",
    };
    // Each entry is read alone, so a dropped one leaves an empty list. The step 4294967299 is 2^32
    // + 3: cut to 32 bits it would pass as step 3, but here, unlike for music_percent, the full
    // number is checked and the entry goes. In the array of tables that follows, the entry for "x"
    // is dropped because it resumes at 2 after leaving at 1, while leaving and resuming both at 5
    // is allowed.
    for (std::string const& entry : dropped) EXPECT_EQ(resumeOf("resume = [" + entry + "]"), std::vector<LessonResume>{}) << entry;
    // Order kept, two entries for one lesson both kept, an array of tables read alike.
    EXPECT_EQ(resumeOf("[[learn.resume]]\nlesson = \"b\"\nleft_at = 5\nresume_at = 5\n"
                       "[[learn.resume]]\nlesson = \"x\"\nleft_at = 1\nresume_at = 2\n"
                       "[[learn.resume]]\nlesson = \"b\"\nleft_at = 2\nresume_at = 1\n"),
              (std::vector<LessonResume>{{"b", 4, 4, ""}, {"b", 1, 0, ""}}));
    // A single table is not taken as a list of one.
    EXPECT_EQ(resumeOf("resume = {lesson = \"a\", left_at = 3, resume_at = 2}"), std::vector<LessonResume>{});
}

// Lesson progress is the player's own record: a value of the wrong kind is
// said, by its key and value, as it is passed over.
TEST(ClassicSettingsReading, LearnValuesOfTheWrongKindAreNotedByKeyAndValue) {
    // Lines for the [learn] table and the notes they must give, compared as whole texts and in
    // order.
    struct NoteCase {
        char const* text;
        std::vector<std::string> notes;
    };
    // Positions in the notes count from zero: done[1] is the second element. A single entry can
    // give more than one note, as the one with lesson = 5 shows: its fingerprint is reported too,
    // although the entry itself is left out.
    std::vector<NoteCase> const cases = {
        {"free_play = \"yes\"", {"[learn] free_play = 'yes': not true or false; the default is kept"}},
        {"started = 1.5", {"[learn] started = 1.5: not true or false; the default is kept"}},
        {"done = \"tutorial:a\"", {"[learn] done = 'tutorial:a': not a list of texts; no lesson is counted done"}},
        {"done = [\"tutorial:a\", 2, \"training:b\"]", {"[learn] done[1] = 2: not a text; it is left out"}},
        {"resume = 4", {"[learn] resume = 4: not a list of tables; no lesson resumes"}},
        {"resume = [\"tutorial:a\"]", {"[learn] resume[0] = 'tutorial:a': not a table; it is left out"}},
        {"resume = [{lesson = \"a\", left_at = 3, resume_at = 2}, {lesson = \"b\", left_at = \"3\", resume_at = 1}]",
         {"[learn] resume[1].left_at = '3': not a whole number; the entry is left out"}},
        {"resume = [{lesson = 5, left_at = 3, resume_at = 2, fingerprint = 7}]",
         {"[learn] resume[0].lesson = 5: not a text; the entry is left out",
          "[learn] resume[0].fingerprint = 7: not a text; the entry is kept without it"}},
        // Values of their kinds, and steps no lesson has, pass without a word.
        {"free_play = 1\ndone = []\nresume = [{lesson = \"a\", left_at = 3, resume_at = 4}]", {}},
    };
    for (NoteCase const& noteCase : cases) {
        // The explicit std::string is needed, since two character pointers cannot be added.
        std::string const text = std::string("[learn]\n") + noteCase.text;
        std::string error;
        std::vector<std::string> notes;
        ClassicSettings const withNotes = parseClassicSettings(text, error, notes);
        // A value of the wrong kind is a note and not an error; error is for texts that cannot be
        // read as a whole.
        EXPECT_EQ(error, "") << text;
        EXPECT_EQ(notes, noteCase.notes) << text;
        // parsed calls the overload without notes, so this ties the two overloads together: both
        // must give the same record for the same text.
        EXPECT_EQ(withNotes, parsed(text)) << "noting changes nothing read: " << text;
    }
}

// nearestSpeedStep returns an index into movementSpeedSteps, not a factor. Index 3 is the factor
// 1, the default speed, and it is also the answer for input that has no usable logarithm.
TEST(ClassicSettingsSpeed, NearestStepOnALogScale) {
    std::span<double const, 7> const steps = movementSpeedSteps();
    EXPECT_EQ(std::vector<double>(steps.begin(), steps.end()),
              (std::vector<double>{0.125, 0.25, 0.5, 1, 2, 4, 8}));
    // A value that is already a step must stay on it, or a saved speed would move each time it was
    // read.
    for (std::size_t index = 0; index < steps.size(); ++index) EXPECT_EQ(nearestSpeedStep(steps[index]), index);
    struct Case {
        double factor;
        std::size_t step;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infinity = std::numeric_limits<double>::infinity();
    // On a log scale the border between two steps is their geometric mean. Between 2 and 4 it is
    // about 2.828, so 2.8 gives index 4 and 2.9 gives index 5. Between 1 and 2 it is about 1.414,
    // which parts 1.4 from 1.42, and between 0.5 and 1 about 0.707, which parts 0.70 from 0.71.
    // Zero, negative values and nan give index 3. The first element names Case because a list of
    // bare braces gives the loop no type to deduce.
    for (Case const c : {Case{3, 5}, {2.9, 5}, {2.8, 4}, {0.3, 1}, {0.36, 2}, {100, 6}, {1e300, 6}, {1e-300, 0},
                         {0.01, 0}, {5e-324, 0}, {0, 3}, {-0.0, 3}, {-2, 3}, {nan, 3}, {-infinity, 3}, {1.4, 3},
                         {0.71, 3}, {1.42, 4}, {0.70, 2}}) {
        EXPECT_EQ(nearestSpeedStep(c.factor), c.step) << c.factor;
    }
    // Beyond every step all distances are infinite alike: none is nearer
    // than the step held.
    EXPECT_EQ(nearestSpeedStep(infinity), 3u);
}

// The calls share one record, so their order matters. musicPlays needs both the permission passed
// in and music_on; musicOffUnlessAllowed clears music_on when permission is lacking and returns
// true only if that changed something.
TEST(ClassicSettingsMusic, PlaysOnlyWhenAllowedAndOn) {
    ClassicSettings settings;
    EXPECT_TRUE(settings.musicPlays(true));
    EXPECT_FALSE(settings.musicPlays(false));
    EXPECT_FALSE(settings.musicOffUnlessAllowed(true)) << "allowed and on: nothing changes";
    EXPECT_TRUE(settings.music_on);
    EXPECT_TRUE(settings.musicOffUnlessAllowed(false)) << "switched off";
    EXPECT_FALSE(settings.music_on);
    EXPECT_FALSE(settings.musicOffUnlessAllowed(false)) << "off already";
    // The switch works one way only: permission that comes back does not turn the music on again.
    EXPECT_FALSE(settings.musicOffUnlessAllowed(true)) << "off and allowed: stays off";
    EXPECT_FALSE(settings.music_on);
    // Permission alone is not enough once music_on is off.
    EXPECT_FALSE(settings.musicPlays(true));
}

// Music is refused only by a value that reads as false, in any case, or by "0". A missing entry or
// a word such as "maybe" leaves it allowed.
TEST(ClassicSettingsMusic, TheDataSetAllowsMusicUnlessItsSettingSaysFalse) {
    struct Case {
        char const* value;  // nullptr: no such entry
        bool allowed;
    };
    for (Case const c : {Case{nullptr, true}, {"True", true}, {"false", false}, {"FALSE", false}, {"0", false},
                         {"1", true}, {"maybe", true}, {"", true}}) {
        ruleset::Settings settings;
        // Skipping the call leaves the name unset, which is a different case from a name set to
        // some value.
        if (c.value != nullptr) settings.set("Allow CD Music", c.value);
        EXPECT_EQ(allowCdMusic(settings), c.allowed) << (c.value != nullptr ? c.value : "(missing)");
    }
    ruleset::Settings spaced;
    // The name differs from "Allow CD Music" in case, in the spaces around it and in the doubled
    // space inside, and still has to match.
    spaced.set("  allow  cd MUSIC ", "False");
    EXPECT_FALSE(allowCdMusic(spaced)) << "names match as the data set matches them";
}

// Pins the whole text, so a new key or a changed default has to be entered here too. Tables and
// keys come out in alphabetical order, not in the order of the switch table. effects_volume must
// read 0.8: the float 0.8f widened to a double is about 0.800000012, and that tail must not reach
// the file. system_movement_speed keeps its ".0", which makes it a float in TOML.
TEST(ClassicSettingsWriting, DefaultsText) {
    EXPECT_EQ(classicSettingsText(ClassicSettings{}),
              "# Vastrel classic client preferences\n"
              "[games]\n"
              "last_saved = ''\n"
              "\n"
              "[learn]\n"
              "done = []\n"
              "free_play = false\n"
              "resume = []\n"
              "started = false\n"
              "\n"
              "[mods]\n"
              "enabled = []\n"
              "language = 'en'\n"
              "show_ai_notes = false\n"
              "\n"
              "[options]\n"
              "act_once_on_held_keys = false\n"
              "animate_combat_movement = true\n"
              "animate_other_moves = false\n"
              "animate_system_movement = true\n"
              "center_on_current_ship = true\n"
              "classic_sound_effects = false\n"
              "clear_tags_elsewhere = false\n"
              "enemy_design_details = false\n"
              "explain_failed_orders = false\n"
              "fast_tactical_combat = false\n"
              "music_on = true\n"
              "replay_events = false\n"
              "report_extras = false\n"
              "setup_saves_designs = false\n"
              "ship_movement = 'one-group-at-a-time'\n"
              "show_group_identifiers = false\n"
              "show_movement_lines = false\n"
              "show_to_hit_chances = false\n"
              "show_viewing_rectangle = true\n"
              "sound_on = true\n"
              "system_movement_speed = 1.0\n"
              "tactical_grid = false\n"
              "tactical_shot_notes = false\n"
              "\n"
              "[sound]\n"
              "effects_volume = 0.8\n"
              "music_percent = 100\n"
              "mute_in_background = true\n");
}

// A record that differs from the defaults in its fields, so that a field lost in writing or
// reading falls back to its default and shows. The values must be ones the reader leaves as they
// are: 60 and 0.125 are steps, and 0.3 lies within 0..1. A field added to the record has to be
// changed here as well, or the round trip does not test it.
ClassicSettings everyFieldChanged() {
    ClassicSettings changed;
    for (ClassicOptionKey const& option : classicOptionKeys()) changed.*option.field = !(changed.*option.field);
    changed.music_percent = 60;
    // 0.3 has no exact binary form, so the written text must carry enough digits to read back as
    // the same float.
    changed.effects_volume = 0.3f;
    changed.system_movement_speed = 0.125;
    changed.ship_movement_all_at_once = true;
    changed.mute_in_background = false;
    // Backslashes, double quotes and a tab test the quoting of strings.
    changed.last_saved = "C:\\Games\\saves\\\"odd\" name\t.gam";
    // Not in alphabetical order, so a sorted list would fail the comparison.
    changed.enabled_mods = {"zeta", "alpha@1.2", "path/to/mod"};
    changed.show_ai_notes = true;
    changed.language = "fr";
    changed.lessons_done = {"tutorial:first-steps", ""};
    changed.free_play = true;
    changed.started = true;
    // The first entry sits on the upper bound, written as 10000. Two entries share a lesson and
    // must both return in order. The fingerprint "x" is plain text to the reader here; whether it
    // is a usable fingerprint is decided by lessonProgress.
    changed.resume = {{"training:b", 9999, 0, "00000000deadbeef"}, {"tutorial:a", 2, 1, ""}, {"tutorial:a", 0, 0, "x"}};
    return changed;
}

TEST(ClassicSettingsWriting, EveryFieldComesBack) {
    ClassicSettings const changed = everyFieldChanged();
    std::string const text = classicSettingsText(changed);
    EXPECT_EQ(parsed(text), changed) << text;

    // Steps one higher in the file, the resume entries as tables in order.
    toml::table const root = toml::parse(text);
    toml::array const& resume = *root["learn"]["resume"].as_array();
    // ASSERT stops the test here, because the lines below index into the array.
    ASSERT_EQ(resume.size(), 3u);
    EXPECT_EQ(resume[1].as_table()->get("left_at")->value_or(std::int64_t{0}), 3);
    EXPECT_EQ(resume[1].as_table()->get("resume_at")->value_or(std::int64_t{0}), 2);
    EXPECT_EQ(resume[0].as_table()->get("left_at")->value_or(std::int64_t{0}), 10000);
    EXPECT_EQ(root["options"]["ship_movement"].value_or(std::string()), "all-at-once");
    // The kinds matter as well as the values: the percentage must be written as an integer, the
    // volume and the speed as floats.
    EXPECT_TRUE(root["sound"]["music_percent"].is_integer());
    EXPECT_TRUE(root["sound"]["effects_volume"].is_floating_point());
    EXPECT_TRUE(root["options"]["system_movement_speed"].is_floating_point());
    // The 21 switches, ship_movement and system_movement_speed.
    EXPECT_EQ(root["options"].as_table()->size(), 23u);
}

TEST(ClassicSettingsWriting, KeysTheRecordDoesNotKnowAreDroppedAndTheRestStays) {
    // Going through parsed also shows that unknown keys and tables raise no error.
    ClassicSettings const read =
        parsed("[options]\nbrightness = 3\nsound_on = false\n[extra]\nx = 1\n[learn]\nfuture = [1, 2]\n");
    std::string const text = classicSettingsText(read);
    EXPECT_EQ(text.find("brightness"), std::string::npos);
    EXPECT_EQ(text.find("[extra]"), std::string::npos);
    EXPECT_EQ(text.find("future"), std::string::npos);
    // The line breaks on both sides make this match a whole line and not the end of some longer
    // key.
    EXPECT_NE(text.find("\nsound_on = false\n"), std::string::npos);
}

}  // namespace
}  // namespace vastrel::client::classic
