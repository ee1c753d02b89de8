#pragma once
// The game options record: the third member of the game state, also carried
// by the network lobby's option messages. The wire order is not the order in
// memory (later fields were appended), and formats before 10 store the
// victory durations in years.

#include "game/codec/record_io.h"
#include "game/model/game_options.h"

#include <cstdint>

namespace vastrel::game {

// Turns to the years of formats 7 to 9 (the remainder is dropped) and back.
// Years beyond what turns can hold in 32 bits read as the largest duration.
[[nodiscard]] std::int32_t turnsToStoredYears(std::int32_t turns) noexcept;
[[nodiscard]] std::int32_t storedYearsToTurns(std::int32_t years) noexcept;

// A victory duration: turns from format 10, years before.
template <class Io>
void victoryDuration(Io& io, std::int32_t& turns) {
    if (io.since(10)) {
        io.i32(turns);
    } else {
        converted<std::int32_t>(io, turns, turnsToStoredYears, storedYearsToTurns);
    }
}

template <class Io>
void describe(Io& io, VictoryConditions& r) {
    io.boolean(r.score);
    io.i64(r.score_value);
    io.boolean(r.years);
    victoryDuration(io, r.years_turns);
    io.boolean(r.percent_of_second);
    io.i32(r.percent_of_second_value);
    io.boolean(r.tech_percent);
    io.i32(r.tech_percent_value);
    io.boolean(r.peace);
    victoryDuration(io, r.peace_turns);
    io.boolean(r.delay);
    victoryDuration(io, r.delay_turns);
}

template <class Io>
void describe(Io& io, ModOption& r) {
    io.text(r.mod);
    io.text(r.name);
    io.i64(r.value);
}

// The ranges of the setup screen are not checked: values are carried as
// they stand.
template <class Io>
void describe(Io& io, GameOptions& r) {
    io.text(r.quadrant_type);
    io.i32(r.systems);
    io.boolean(r.all_warp_points_connected);
    io.boolean(r.no_warp_points);
    io.boolean(r.warp_points_anywhere);
    io.boolean(r.all_systems_seen);
    io.boolean(r.omnipresent);
    io.boolean(r.finite_resources);
    io.i32(r.event_frequency);
    io.i32(r.max_event_severity);
    io.i32(r.tech_cost);
    io.i32(r.start_tech_level);
    io.bytes(r.tech_areas_allowed);
    io.resources(r.starting_resources);
    io.i32(r.racial_points);
    io.i32(r.home_planet_value);
    io.i32(r.starting_planets);
    io.boolean(r.same_system_allowed);
    io.boolean(r.evenly_distributed);
    io.boolean(r.no_tactical_combat);
    io.boolean(r.allow_gifts);
    io.boolean(r.allow_tech_trades);
    io.boolean(r.allow_intel);
    io.boolean(r.no_ruins);
    io.boolean(r.only_breathable);
    io.boolean(r.only_home_type);
    io.boolean(r.team_mode);
    io.i32(r.score_display);
    io.i32(r.max_ships_per_player);
    io.i32(r.max_units_per_player);
    io.i32(r.ai_difficulty);
    io.i32(r.ai_bonus);
    io.record(r.victory);
    io.boolean(r.simultaneous);
    io.bytes(r.option_flags);
    io.i32(r.quadrant_size);
    io.boolean(r.all_planets_same_size);
    io.boolean(r.players_save_map);
    io.i32(r.autosave_turns);
    io.boolean(r.complete_tech_tree);
    io.boolean(r.allow_surrender);
    if (io.since(9)) {
        io.boolean(r.ai_sees_everything);
        io.i64(r.ai_planning_budget);
        io.i64(r.ai_call_budget);
        io.i64(r.ai_memory_limit);
        io.list(r.mod_options);
        io.i64(r.rules_hook_budget);
        io.i64(r.rules_turn_budget);
        io.i64(r.mod_data_limit);
    }
}

// For the game state and the lobby's messages, which pass their own writer
// or reader; the reader fills options that hold their defaults.
void writeGameOptions(ByteWriter& out, GameOptions const& options);
void readGameOptions(ByteReader& in, GameOptions& options);

}  // namespace vastrel::game
