#pragma once
// The player's interface and empire options. Only auto_claim_colonized
// changes the game; the rest is what the windows remember between sessions.

#include <array>
#include <cstdint>

namespace vastrel::game {

// Column number + 1, newest first; 0 for none.
using SortSetting = std::array<std::uint8_t, 5>;

struct InterfaceSettings {
    std::uint8_t show_log_at_turn_start = 1;
    std::uint8_t confirm_end_turn = 1;
    std::uint8_t confirm_scrap = 1;
    std::uint8_t confirm_stellar_manipulation = 1;
    std::uint8_t confirm_delete_research = 1;
    std::uint8_t confirm_delete_intel = 1;
    std::uint8_t confirm_delete_first_queue_item = 1;
    std::uint8_t note_similar_abilities = 1;
    std::uint8_t skip_under_construction = 0;
    std::uint8_t skip_damaged = 0;
    std::uint8_t stop_once_per_location = 0;
    std::uint8_t skip_in_fleets = 0;
    std::uint8_t warp_point_names = 1;
    std::uint8_t planet_names = 0;
    std::uint8_t colonizable_markers = 1;
    std::uint8_t system_grid = 0;
    std::uint8_t coordinate_location = 1;
    std::int16_t facility_markers = 0;  // bit i: marker group i shown
    std::uint8_t galaxy_grid_lines = 1;
    std::uint8_t galaxy_warp_lines = 1;
    std::uint8_t latest_construction_only = 0;
    std::uint8_t latest_components_only = 0;
    std::uint8_t auto_claim_colonized = 1;
    std::uint8_t log_filter = 0;  // 0 all, else a category + 1
    std::int32_t log_position = 0;
    std::int32_t log_scroll = 0;
    std::uint8_t planets_tab = 0;
    std::uint8_t planets_no_sys_to_avoid = 0;
    std::uint8_t queues_tab = 0;
    std::uint8_t queues_shown = 15;  // toggle bits
    std::uint8_t simulator_no_obsolete = 0;
    std::uint8_t ships_tab = 0;
    std::uint8_t ships_shown = 7;  // ships, units and fleets bits
    SortSetting planets_sort{};
    SortSetting colonies_sort{};
    SortSetting ships_sort{};
    SortSetting queues_sort{};
    std::uint8_t replay_animate = 1;
    std::uint8_t replay_fast = 0;
    std::uint8_t replay_view_rect = 1;
    std::uint8_t replay_grid = 0;
    std::uint8_t design_to_hit = 0;
    std::uint8_t design_condensed = 0;
    std::uint8_t designs_hide_obsolete = 0;
    std::uint8_t designs_stats_view = 0;
    std::int16_t scenario_page = 1;  // place of the page in the scenario file, from 1
    std::uint8_t designs_tab = 0;
    std::uint8_t empires_tab = 0;
    std::uint8_t galaxy_map_names = 0;
    std::uint8_t galaxy_map_distances = 0;
    std::uint8_t cargo_step = 2;  // 0 one, 1 five, 2 ten, 3 a hundred, 4 all
    std::uint8_t units_step = 2;  // 0 one, 1 five, 2 ten, 3 all
    std::uint8_t set_queue_tab = 0;
    std::uint8_t colonies_tab = 0;

    friend bool operator==(InterfaceSettings const&, InterfaceSettings const&) = default;
};

// The name under which commands and scripts carry the record.
using InterfaceOptions = InterfaceSettings;

}  // namespace vastrel::game
