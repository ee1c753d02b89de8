#pragma once
// The options a game is made with and keeps: the setup screen's choices, the
// victory conditions, the limits of computer players and rules mods, and the
// options that mods declare.

#include "game/model/resources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

// What ends the game. Each condition is a switch with its value; durations
// are counted in turns (ten to a year).
struct VictoryConditions {
    bool score = false;  // an empire's score reaches score_value
    std::int64_t score_value = 5'000'000;
    bool years = false;  // this many turns have passed
    std::int32_t years_turns = 100;
    bool percent_of_second = false;  // a score this percent of the second place's
    std::int32_t percent_of_second_value = 300;
    bool tech_percent = false;  // this percent of the tech areas researched
    std::int32_t tech_percent_value = 50;
    bool peace = false;  // the quadrant at peace this many turns
    std::int32_t peace_turns = 10;
    bool delay = false;  // no condition applies before this many turns
    std::int32_t delay_turns = 50;

    friend bool operator==(VictoryConditions const&, VictoryConditions const&) = default;
};

// A game option that a mod declares, with its value (switches are 0 or 1).
struct ModOption {
    std::string mod;
    std::string name;
    std::int64_t value = 0;

    friend bool operator==(ModOption const&, ModOption const&) = default;
};

struct GameOptions {
    std::string quadrant_type;  // the data set's quadrant type; empty for its first
    std::int32_t systems = 0;   // star systems asked for; 0 rolls from the quadrant size
    std::int32_t quadrant_size = 1;  // 0 small, 1 medium, 2 large
    bool all_warp_points_connected = true;
    bool no_warp_points = false;
    bool warp_points_anywhere = false;
    bool all_systems_seen = false;
    // Every empire sees everything; also the fill of new objects-known flags.
    bool omnipresent = false;
    bool finite_resources = false;
    std::int32_t event_frequency = 1;     // 0 none to 3
    std::int32_t max_event_severity = 3;  // 0 to 3
    // Research cost method: 0, 2 or any other value (see the rules).
    std::int32_t tech_cost = 1;
    std::int32_t start_tech_level = 0;  // 0 to 2
    // One byte per tech area in table order; 0 forbids the area. Empty allows
    // every area.
    std::vector<std::uint8_t> tech_areas_allowed;
    Resources starting_resources{20000, 20000, 20000};
    std::int32_t racial_points = 2000;
    std::int32_t home_planet_value = 1;  // 0 to 2
    std::int32_t starting_planets = 1;   // 1 to 20
    bool all_planets_same_size = true;
    bool same_system_allowed = false;
    bool evenly_distributed = true;
    bool no_tactical_combat = false;
    bool complete_tech_tree = false;
    bool allow_gifts = true;
    bool allow_tech_trades = true;
    bool allow_intel = true;
    bool no_ruins = false;
    bool only_breathable = false;
    bool only_home_type = false;
    bool team_mode = false;
    bool allow_surrender = true;
    // Whose scores can be seen: 0 own only, 1 allied players', 2 all players'.
    std::int32_t score_display = 1;
    std::int32_t max_ships_per_player = 200;
    std::int32_t max_units_per_player = 1000;  // units in space
    // Computer players' difficulty (0 to 2), for empires whose own is negative.
    std::int32_t ai_difficulty = 1;
    std::int32_t ai_bonus = 0;  // 0 to 3
    VictoryConditions victory;
    // Simultaneous turns; false: turn-based.
    bool simultaneous = false;
    // A second per-entry flag list, carried as it is.
    std::vector<std::uint8_t> option_flags;
    bool players_save_map = false;
    std::int32_t autosave_turns = 0;  // local and hotseat games; 0: none
    // Computer players: the whole game instead of their empire's knowledge,
    // and their limits (bytecodes per plan and per other call, memory bytes).
    bool ai_sees_everything = false;
    std::int64_t ai_planning_budget = 200'000'000;
    std::int64_t ai_call_budget = 5'000'000;
    std::int64_t ai_memory_limit = 1'048'576;
    std::vector<ModOption> mod_options;
    // Rules mods: bytecodes per hook call and per turn, bytes of one mod's data.
    std::int64_t rules_hook_budget = 50'000'000;
    std::int64_t rules_turn_budget = 2'000'000'000;
    std::int64_t mod_data_limit = 1'048'576;

    friend bool operator==(GameOptions const&, GameOptions const&) = default;
};

}  // namespace vastrel::game
