/*
 * Plain value types that the readers fill: three whole-file records gather the smaller ones, with
 * the members of a saved game in the order of its bytes. The width of a number follows its width
 * in the file, so changing a type here means changing the read of that field. Defaults are more
 * than start values, since a field the file's version lacks still has its default after reading.
 * Comparison is member by member, so a new member takes part in it without further code.
 */
#pragma once
// The three classic files as records: a saved game, a map file and an empire
// file, with the classic game's defaults for every field.

#include "classicfile/classic_numbers.h"
#include "classicfile/design_object.h"
#include "classicfile/empire_record.h"
#include "classicfile/key_header.h"
#include "classicfile/member_set.h"
#include "classicfile/shared_records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::classicfile {

// The version the writers write unless told otherwise.
inline constexpr char kNewestClassicVersion[] = "1.95";
// Older than the lowest gate in readGameOptions, "1.42", so an options block of this version has
// no connection, codes or checksums.
inline constexpr char kOldestClassicVersion[] = "1.40";
// A rule of the file and not a limit to tune: readSystem reads exactly this many texts for each
// system, with no count before them, so another number would shift everything after them.
inline constexpr std::size_t kClassicSystemNotes = 20;
// Fixed in the same way: the reader takes seven integers, 28 bytes, or none at all, depending on
// the version.
inline constexpr std::size_t kClassicDataChecksums = 7;

// The number and the coordinates are single bytes, so none goes above 255; a new system lies at 1,
// 1 and not at 0, 0.
struct ClassicSystem {
    std::string name;
    std::uint8_t number = 0;
    std::uint8_t x = 1;
    std::uint8_t y = 1;
    std::string type_description;
    std::uint8_t physical_type = 1;
    bool start_allowed = false;
    bool mask_background = false;
    bool non_tiled_centre = false;
    std::string background;
    bool changed = false;
    std::vector<ClassicAbility> abilities;
    ClassicMemberSet explored;
    ClassicMemberSet claimed;
    std::array<std::string, kClassicSystemNotes> notes{};

    friend bool operator==(ClassicSystem const&, ClassicSystem const&) = default;
};

// The player is stored for specific starting points only.
struct ClassicStartingPoint {
    std::uint16_t system = 0;
    std::uint16_t sector = 0;
    // For a common starting point this stays 0 because the reader skips it, so 0 there means that
    // nothing was stored. The list a point stands in tells which case it is.
    std::uint8_t player = 0;

    friend bool operator==(ClassicStartingPoint const&, ClassicStartingPoint const&) = default;
};

// System and sector are bytes here but words in a starting point, so a value above 255 from there
// does not fit.
struct ClassicTimedEvent {
    std::uint16_t event = 0;
    std::int32_t date = 0;
    std::uint8_t system = 0;
    std::uint8_t sector = 0;
    std::uint16_t target = 0;
    std::uint8_t player = 0;

    friend bool operator==(ClassicTimedEvent const&, ClassicTimedEvent const&) = default;
};

struct ClassicLaunch {
    std::uint16_t launcher = 0;
    std::uint8_t unit_kind = 0;
    std::uint16_t count = 0;

    friend bool operator==(ClassicLaunch const&, ClassicLaunch const&) = default;
};

struct ClassicEmpireName {
    std::string full_name;
    std::string leader;
    std::string race_folder;

    friend bool operator==(ClassicEmpireName const&, ClassicEmpireName const&) = default;
};

struct ClassicSummaryRow {
    std::uint8_t player = 0;
    std::string full_name;
    std::string leader;
    std::string email;
    bool alive = false;

    friend bool operator==(ClassicSummaryRow const&, ClassicSummaryRow const&) = default;
};

// The block at the head of a saved game that a game list shows without
// reading the rest.
struct ClassicSaveSummary {
    std::string version = kNewestClassicVersion;
    std::int32_t date = kClassicStartDate;
    // The reader accepts 0 to 20 and sizes the rows to it. Code that changes the rows must keep
    // this number in step, for nothing in the type ties the two.
    std::uint8_t empire_count = 0;
    bool simultaneous = false;
    std::uint8_t next_byte = 0;
    std::uint8_t human_players = 0;
    std::vector<ClassicSummaryRow> rows;

    friend bool operator==(ClassicSaveSummary const&, ClassicSaveSummary const&) = default;
};

// Most of the _copy fields come before the names, and the fields they double after them. Both are
// kept as read, so two files that differ in a copy alone compare unequal.
struct ClassicPrologue {
    bool unused_flag_1 = false;
    bool unused_flag_2 = false;
    bool autosave = false;
    std::uint8_t empire_count_copy = 0;
    std::uint8_t current_player_copy = 0;
    std::int32_t date_copy = kClassicStartDate;
    std::string version_copy = kNewestClassicVersion;
    bool hand_over = false;
    std::vector<ClassicEmpireName> empire_names;  // as many as empire_count_copy says
    std::uint8_t empire_count = 0;
    std::int32_t date = kClassicStartDate;
    std::int32_t turn_counter = 367;
    std::string version = kNewestClassicVersion;

    friend bool operator==(ClassicPrologue const&, ClassicPrologue const&) = default;
};

struct ClassicGameOptions {
    std::uint16_t quadrant_type = 1;
    std::uint8_t quadrant_size = 2;
    bool all_warp_points_connected = true;
    bool no_warp_points = false;
    bool warp_points_anywhere = false;
    bool all_systems_seen = false;
    bool omnipresent = false;
    bool finite_resources = false;
    bool same_size_planets = true;
    std::uint8_t event_frequency = 2;
    std::uint8_t event_severity = 4;
    std::uint8_t technology_cost = 2;
    std::vector<std::string> allowed_tech_areas;
    std::uint8_t starting_resources = 2;
    std::uint8_t home_planet_value = 2;
    std::uint8_t starting_planets = 1;
    bool same_system = false;
    bool evenly_distributed = true;
    std::uint8_t score_display = 2;
    std::uint8_t starting_tech_level = 1;
    std::uint8_t racial_points = 2;
    bool random_computer_empires = true;
    bool random_neutral_empires = true;
    std::uint8_t computer_players = 2;
    std::uint8_t computer_difficulty = 2;
    std::uint8_t computer_bonus = 1;
    std::string game_master_password;
    std::uint16_t maximum_units = 2000;
    std::uint16_t maximum_ships = 200;
    bool cheat_codes = false;
    bool team_mode = false;
    bool no_tactical_combat = false;
    bool unused_flag_1 = false;
    bool unused_flag_2 = false;
    bool complete_tech_tree = false;
    bool gifts = true;
    bool tech_trades = true;
    bool surrender = true;
    bool intelligence = true;
    bool no_ruins = false;
    bool only_breathable = false;
    bool only_home_type = false;
    bool save_map = false;
    std::uint8_t play_style = 1;
    std::string game_name;
    std::string save_folder;
    // An older file leaves 1 here, which looks the same as a stored 1; the version of the save
    // tells the two apart.
    std::uint8_t connection = 1;  // in files from "1.43"
    std::uint8_t autosave = 0;
    bool turn_based = true;
    bool simultaneous = false;
    std::int32_t replay_counter = 0;
    // In files from "1.72".
    std::int32_t game_code = 0;
    std::int32_t turn_code = 0;
    std::int32_t program_sum = 0;
    // In files from "1.42".
    std::array<std::int32_t, kClassicDataChecksums> data_checksums{};

    friend bool operator==(ClassicGameOptions const&, ClassicGameOptions const&) = default;
};

// The flags all start off while most limits hold a nonzero number: switch score_on alone and
// 5000000 already stands beside it.
struct ClassicVictory {
    bool score_on = false;
    std::int32_t score = 5000000;
    bool years_on = false;
    std::int32_t years = 100;
    bool percent_on = false;
    std::int32_t percent = 300;
    bool technology_on = false;
    std::uint16_t technology = 50;
    bool peace_on = false;
    std::int32_t peace = 10;
    std::int32_t peaceful_turns = 0;
    bool delay_on = false;
    std::int32_t delay = 50;
    bool completed = false;

    friend bool operator==(ClassicVictory const&, ClassicVictory const&) = default;
};

struct ClassicGlobals {
    std::uint8_t shown_system = 0;
    std::uint8_t shown_sector = 0;
    std::uint8_t current_player = 0;
    std::int32_t seed = 0;
    bool scenario = false;
    bool tutorial = false;
    std::string scenario_name;
    std::uint16_t scenario_page = 1;

    friend bool operator==(ClassicGlobals const&, ClassicGlobals const&) = default;
};

struct ClassicSave {
    ClassicKeyHeader key_header;
    // The text right after the header, which sets the reader's gates. The summary holds one more
    // version text and the prologue two, each filled from its own place in the file.
    std::string version = kNewestClassicVersion;
    ClassicSaveSummary summary;
    ClassicPrologue prologue;
    ClassicGameOptions options;
    ClassicVictory victory;
    std::vector<ClassicTimedEvent> timed_events;
    ClassicGlobals globals;
    std::vector<ClassicSystem> systems;
    std::vector<ClassicStartingPoint> specific_starting_points;
    std::vector<ClassicStartingPoint> common_starting_points;
    std::vector<ClassicEmpireRecord> empires;  // as many as prologue.empire_count says
    std::vector<ClassicDesign> designs;
    std::vector<ClassicObject> objects;
    std::vector<ClassicLaunch> launches;
    // Not in the file: the data set's trait count the save is read or
    // written for.
    std::uint64_t racial_trait_count = 0;

    friend bool operator==(ClassicSave const&, ClassicSave const&) = default;
};

// A map has no empire records, so it is read without a trait count and has no member for one.
struct ClassicMap {
    ClassicKeyHeader key_header;
    std::string version = kNewestClassicVersion;
    std::vector<ClassicSystem> systems;
    std::vector<ClassicStartingPoint> specific_starting_points;
    std::vector<ClassicStartingPoint> common_starting_points;
    std::vector<ClassicObject> objects;

    friend bool operator==(ClassicMap const&, ClassicMap const&) = default;
};

struct ClassicEmpire {
    ClassicKeyHeader key_header;
    std::string version = kNewestClassicVersion;
    ClassicEmpireRecord empire;
    std::vector<ClassicDesign> designs;
    // Set by readEmpire from its argument, as the file does not hold it. It takes part in the
    // comparison: the same bytes read for 12 and for 15 traits give unequal records even if both
    // reads succeed.
    std::uint64_t racial_trait_count = 0;

    friend bool operator==(ClassicEmpire const&, ClassicEmpire const&) = default;
};

}  // namespace vastrel::classicfile
