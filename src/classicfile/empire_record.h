/*
 * Defines the in-memory form of an empire, which readEmpireRecord fills in file order. Fixed
 * arrays stand for rows whose length the format sets, and vectors for lists whose length comes
 * from the file or, for traits, from the data set. The member defaults do real work: a field that
 * a file's version lacks is left alone by the reader, so the default is what remains in a new
 * record. The defaulted comparisons cover every member, unused ones included, so two records are
 * equal only if those agree as well.
 */
#pragma once
// One empire of a classic saved game or empire file, with the classic
// game's defaults for every field and for the records nested in it.

#include "classicfile/classic_real.h"
#include "classicfile/empire_options.h"
#include "classicfile/optional_record.h"
#include "classicfile/shared_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::classicfile {

// Every per-player row of a record has this many entries.
inline constexpr std::size_t kClassicPlayerSlots = 20;
// A file stores all ten waypoints without a count, so changing this number changes the layout that
// is read. The same holds for the three sizes below.
inline constexpr std::size_t kClassicWaypoints = 10;
inline constexpr std::size_t kClassicMinisters = 25;
inline constexpr std::size_t kClassicCharacteristics = 15;
inline constexpr std::size_t kClassicEnemyCapabilities = 8;
// Strategies hold 14 target kinds; files before "1.51" hold 13.
inline constexpr std::size_t kClassicTargetKinds = 14;

// Indexed by player slot, so politics[0] concerns player 1. The default treaty is 3, whereas a
// ClassicMessage starts with treaty 0.
struct ClassicPolitics {
    std::uint8_t treaty = 3;
    bool dominant = false;
    std::uint16_t trade_counter = 0;

    friend bool operator==(ClassicPolitics const&, ClassicPolitics const&) = default;
};

// One entry of the research list. A new project starts with weight 2 and nothing spent.
struct ClassicResearchProject {
    std::uint16_t area = 0;
    std::uint8_t weight = 2;
    std::int32_t spent = 0;

    friend bool operator==(ClassicResearchProject const&, ClassicResearchProject const&) = default;
};

struct ClassicIntelligenceProject {
    std::uint16_t project = 0;
    std::uint8_t target_empire = 0;
    std::int32_t spent = 0;
    // Starts at 60000, not 0, so zero cannot be taken as the unset value. It is stored as a 32-bit
    // integer, since 60000 does not fit a signed 16-bit one.
    std::int32_t specific_target = 60000;

    friend bool operator==(ClassicIntelligenceProject const&, ClassicIntelligenceProject const&) = default;
};

// Pairs a name with a whole ClassicQueue, so comparing two templates compares their queues too.
struct ClassicQueueTemplate {
    std::string name;
    ClassicQueue queue;

    friend bool operator==(ClassicQueueTemplate const&, ClassicQueueTemplate const&) = default;
};

struct ClassicWaypoint {
    std::string name;
    std::uint8_t system = 0;
    std::uint8_t sector = 0;

    friend bool operator==(ClassicWaypoint const&, ClassicWaypoint const&) = default;
};

// System and sector together identify the tag; both are single bytes in the file.
struct ClassicMineFieldTag {
    std::uint8_t system = 0;
    std::uint8_t sector = 0;

    friend bool operator==(ClassicMineFieldTag const&, ClassicMineFieldTag const&) = default;
};

struct ClassicFleet {
    std::uint16_t number = 0;
    std::uint8_t owner = 0;
    std::string name;
    std::uint8_t system = 0;
    std::uint8_t sector = 0;
    // Kept as a ClassicReal, unlike the empire's own experience, which is a 32-bit integer.
    ClassicReal experience;
    std::uint16_t formation = 0;
    // Strategy starts at 1 while formation and leader start at 0, so a fleet made in code does not
    // begin with all its numbers at zero.
    std::uint16_t strategy = 1;
    bool minister = false;
    std::uint16_t leader = 0;

    friend bool operator==(ClassicFleet const&, ClassicFleet const&) = default;
};

struct ClassicStrategy {
    std::uint16_t position = 0;
    std::string name;
    std::uint8_t primary_movement = 4;
    std::uint8_t secondary_movement = 6;
    bool type_priority_first = false;
    std::array<std::uint8_t, 4> targeting_priorities{11, 1, 0, 0};
    // In files before "1.51" the last of the 14 entries is not read and stays 0. The same goes for
    // dont_fire_on and break_formation, where it stays false.
    std::array<std::uint8_t, kClassicTargetKinds> type_priorities{};
    std::array<bool, kClassicTargetKinds> dont_fire_on{};
    std::uint16_t fighter_launch_group = 10;
    // An older file leaves 3 here.
    std::uint16_t drones_per_target = 3;  // in files from "1.81"
    std::array<bool, kClassicTargetKinds> break_formation{};
    // Four separate percentages, each starting at 100; the file stores them as four bytes without
    // a count.
    std::array<std::uint8_t, 4> damage_percents{100, 100, 100, 100};
    bool until_weapons_gone = false;

    friend bool operator==(ClassicStrategy const&, ClassicStrategy const&) = default;
};

// A diplomatic message kept with a log entry. Its defaults are those a
// reader gives a message it finds in a file.
struct ClassicMessage {
    std::uint8_t type = 1;
    std::uint8_t sender = 0;
    std::uint8_t recipient = 0;
    std::uint8_t tone = 2;
    std::uint8_t treaty = 0;
    std::uint8_t third_empire = 0;
    std::uint16_t system = 0;
    std::uint16_t planet = 0;
    std::vector<ClassicTradeItem> offered_items;
    std::vector<ClassicTradeItem> requested_items;

    friend bool operator==(ClassicMessage const&, ClassicMessage const&) = default;
};

// The hull is held twice, as a text code and as a number, and the reader fills both without
// comparing them.
struct ClassicBattleShip {
    std::string name;
    std::string hull_code;
    std::uint16_t hull = 0;

    friend bool operator==(ClassicBattleShip const&, ClassicBattleShip const&) = default;
};

struct ClassicBattleSurvivor {
    std::string name;
    std::uint8_t damage = 0;

    friend bool operator==(ClassicBattleSurvivor const&, ClassicBattleSurvivor const&) = default;
};

struct ClassicBattlePlayer {
    // The number as stored in the row, read separately from the row's index. Nothing here ties the
    // two together.
    std::uint8_t player = 0;
    bool took_part = false;
    std::vector<ClassicBattleShip> ships;
    std::vector<ClassicBattleSurvivor> survivors;

    friend bool operator==(ClassicBattlePlayer const&, ClassicBattlePlayer const&) = default;
};

struct ClassicBattle {
    std::uint16_t battle_number = 0;
    // The 20 rows are part of the object itself, so even a battle without ships is large. A log
    // entry therefore holds its battle through OptionalRecord.
    std::array<ClassicBattlePlayer, kClassicPlayerSlots> players{};

    friend bool operator==(ClassicBattle const&, ClassicBattle const&) = default;
};

// A log entry may carry a message, a battle, both or neither. The two "follows" flags repeat what
// the file said, and the optional records hold the content.
struct ClassicLogEntry {
    std::uint8_t owner = 0;
    std::uint8_t system = 0;
    std::uint8_t sector = 0;
    std::int32_t date = 0;
    std::string title;
    std::string text;
    std::uint8_t go_to = 0;
    std::uint16_t picture_key = 0;
    bool event_notice = false;
    std::uint8_t other_empire = 0;
    // A new entry starts with kind 36 and category 7, not zero, so code that builds entries must
    // set both if it wants others.
    std::uint8_t kind = 36;
    std::uint8_t category = 7;
    std::int32_t date_read = 0;
    std::uint8_t event_kind = 0;
    std::uint16_t tech_area = 0;
    bool message_follows = false;
    OptionalRecord<ClassicMessage> message;
    bool battle_follows = false;
    OptionalRecord<ClassicBattle> battle;

    friend bool operator==(ClassicLogEntry const&, ClassicLogEntry const&) = default;
};

// Members are declared nearly in the order in which they are read, which makes the two files easy
// to compare. The file's order, however, is set by the reader and not by this declaration.
struct ClassicEmpireRecord {
    std::string leader_name;
    std::string leader_title;
    std::string empire_name;
    std::string empire_type;
    std::uint8_t player_number = 0;
    bool computer_controlled = false;
    bool race_minister_style = false;
    std::string race_folder;
    std::string art_folder;
    std::string emblem_folder;
    std::string ship_name_file;
    std::uint8_t home_system = 0;
    std::uint8_t home_sector = 0;
    std::uint8_t atmosphere = 3;
    std::uint8_t surface = 1;
    std::string biology;
    std::string society;
    std::string history;
    std::string demeanor;
    std::string happiness_type;

    std::int32_t experience = 0;
    std::uint16_t default_formation = 1;
    std::uint16_t default_strategy = 1;
    std::uint16_t planet_strategy = 1;
    bool neutral = false;
    std::uint8_t difficulty = 2;
    // Starts at 100, and unused_word_2 at 4, so "unused" does not mean zero here. Clearing them
    // would make the record unequal to a default one.
    std::uint8_t unused_byte = 100;
    std::uint16_t unused_word_1 = 0;
    std::uint16_t unused_word_2 = 4;
    std::uint8_t maintenance_percent = 0;
    std::uint8_t reproduction_percent = 0;
    std::array<std::int32_t, 3> stored_resources{};
    std::int32_t research_points = 0;
    std::int32_t intelligence_points = 0;

    // In saved games, and in empire files before "1.14".
    std::array<bool, 3> can_colonize{};
    // An empire file from "1.14" on does not hold these flags, so after reading one into a new
    // record, false means "not stored" as much as "no".
    std::array<bool, 5> breathes{};

    std::string password;
    std::string email;

    bool research_repeat = false;
    // Research and intelligence both start with the even split on and repeat off.
    bool research_evenly = true;
    std::vector<std::uint16_t> unique_areas;
    std::vector<std::uint16_t> tech_levels;
    std::vector<ClassicResearchProject> research_projects;

    std::vector<ClassicIntelligenceProject> intelligence_projects;
    bool intelligence_repeat = false;
    bool intelligence_evenly = true;

    std::array<ClassicPolitics, kClassicPlayerSlots> politics{};

    std::uint16_t culture = 0;
    // One flag per racial trait of the data set; the file stores no count.
    std::vector<bool> traits;
    // Fifteen signed 32-bit values, read directly after the trait flags.
    std::array<std::int32_t, kClassicCharacteristics> characteristics{};

    std::vector<std::string> design_types;
    std::vector<std::string> colony_types;
    std::vector<ClassicQueueTemplate> queue_templates;
    // Filled with the table's defaults by its own constructor, so it needs no initializer here.
    ClassicEmpireOptions options;
    std::array<ClassicWaypoint, kClassicWaypoints> waypoints{};
    std::vector<std::string> repair_priorities;
    std::vector<ClassicMineFieldTag> tagged_mine_fields;
    std::vector<std::uint8_t> systems_to_avoid;

    // The computer player.
    std::uint8_t state = 1;
    std::uint8_t staging_system = 0;
    std::uint8_t secured_system = 0;
    std::uint8_t incursion_system = 0;
    std::uint16_t turns_in_state = 0;
    std::uint16_t after_attack_timer = 0;
    std::vector<std::uint8_t> systems_to_defend;
    std::vector<std::uint8_t> attack_targets;
    std::string minister_style;
    std::array<bool, kClassicMinisters> ministers{};
    bool ministers_for_new_vehicles = false;
    bool no_changes = false;
    std::array<std::uint8_t, kClassicPlayerSlots> anger{};
    // Index i means the same player here and in anger, and the file stores the two side by side.
    std::array<std::uint16_t, kClassicPlayerSlots> turns_since_war{};
    std::uint8_t zero = 0;
    // Positions 3, 4 and 5 start at 1 and the others at 0.
    std::array<std::uint8_t, 7> unused_bytes{0, 0, 0, 1, 1, 1, 0};
    std::uint16_t ship_name_index = 0;
    std::array<bool, kClassicEnemyCapabilities> enemy_capabilities{};
    std::uint16_t drone_name_counter = 0;  // in files from "1.51"

    bool destroyed = false;
    std::string network_name;  // in files from "1.46"
    std::vector<ClassicLogEntry> log_entries;
    std::vector<ClassicFleet> fleets;
    // Stored apart from the list, so it need not equal fleets.size(), and the reader does not
    // compare them.
    std::uint16_t fleets_created = 0;
    std::vector<ClassicStrategy> strategies;

    friend bool operator==(ClassicEmpireRecord const&, ClassicEmpireRecord const&) = default;
};

}  // namespace vastrel::classicfile
