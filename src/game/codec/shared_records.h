#pragma once
// Records that occur in several places of the game state and of the command
// and network payloads: lists of texts, numbers and ids, locations, the
// research and intelligence queue entries, waypoint slots, strategies, queue
// types, turn statistics, the race, the computer player and the interface
// options. Layouts are described once (see record_io.h).

#include "game/codec/cargo_orders.h"
#include "game/codec/record_io.h"
#include "game/model/computer_player.h"
#include "game/model/economy.h"
#include "game/model/empire.h"
#include "game/model/interface_settings.h"
#include "game/model/location.h"
#include "game/model/race.h"
#include "game/model/research.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kLargestComputerPlayerKind = 2;

// --- Lists of plain values. ---

template <class Io>
void textList(Io& io, std::vector<std::string>& texts) {
    io.list(texts, [](Io& inner, std::string& text) { inner.text(text); });
}
template <class Io>
void textList(Io& io, SharedList<std::string>& texts) {
    if constexpr (Io::reading) {
        if (io.readEmptyShared(texts)) return;
        textList(io, texts.edit());
    } else {
        // Writing only reads the texts: a shared list is never copied for it.
        textList(io, const_cast<std::vector<std::string>&>(texts.list()));
    }
}

// Whole numbers: u32 on the wire, 0 appended before each is read.
template <class Io, class T>
void u32List(Io& io, std::vector<T>& numbers) {
    io.list(numbers, [](Io& inner, T& number) { inner.u32(number); });
}

// Ids: the same bytes as a whole-number list, but none is appended before
// each is read.
template <class Io>
void idList(Io& io, std::vector<std::int32_t>& ids) {
    io.list(ids, [](Io& inner, std::int32_t& id) { inner.u32(id); }, std::int32_t{-1});
}
template <class Io, class Tag>
void idList(Io& io, std::vector<Id<Tag>>& ids) {
    listOfRuns<4>(io, ids, [](auto& inner, Id<Tag>& id) { inner.u32(id); });
}

// (id, second number) pairs: none and 0 before each is read.
template <class Io>
void idPairList(Io& io, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    io.list(
        pairs,
        [](Io& inner, std::pair<std::int32_t, std::int32_t>& pair) {
            inner.u32(pair.first);
            inner.u32(pair.second);
        },
        std::pair<std::int32_t, std::int32_t>{-1, 0});
}

// --- Records (the Location is described in cargo_orders.h). ---

template <class Io>
void describe(Io& io, ResearchProject& r) {
    io.u32(r.area);
    io.i64(r.progress);
}

template <class Io>
void describe(Io& io, IntelProjectOrder& r) {
    io.u32(r.project);
    io.u32(r.target_empire);
    io.u32(r.target_planet);
    io.u32(r.target_vehicle);
    io.u32(r.third_empire);
    io.u32(r.target_tech);
    io.i64(r.progress);
}

template <class Io>
void describe(Io& io, WaypointSlot& r) {
    io.text(r.name);
    io.record(r.location);
    io.boolean(r.set);
}

// An empire always has all ten slots; they travel without a count.
template <class Io>
void waypointSlots(Io& io, std::array<WaypointSlot, kWaypointCount>& slots) {
    for (WaypointSlot& slot : slots) io.record(slot);
}

template <class Io>
void describe(Io& io, StrategySetting& r) {
    io.text(r.name);
    io.text(r.value);
}

// A strategy's index is its place in the empire's list and is not written.
template <class Io>
void describe(Io& io, OwnStrategy& r) {
    io.text(r.name);
    io.list(r.settings);
}

template <class Io>
void describe(Io& io, QueueType& r) {
    io.text(r.name);
    io.list(r.items);
}

template <class Io>
void describe(Io& io, TurnStats& r) {
    io.u32(r.turn);
    io.i64(r.score);
    io.resources(r.production);
    io.i64(r.research);
    io.i64(r.intelligence);
    io.u32(r.tech_levels);
    io.u32(r.systems);
    io.u32(r.planets);
    io.i64(r.population);
    io.u32(r.units);
    io.u32(r.ships);
    io.u32(r.bases);
}

template <class Io>
void describe(Io& io, Race& r) {
    io.text(r.name);
    io.text(r.style);
    io.text(r.biology);
    io.text(r.society);
    io.text(r.history);
    for (std::int32_t& characteristic : r.characteristics) io.u32(characteristic);
    u32List(io, r.traits);
    io.u32(r.culture);
    io.u32(r.happiness_model);
    io.text(r.native_surface);
    io.text(r.atmosphere);
    io.text(r.demeanor);
    io.text(r.design_name_file);
}

template <class Io>
void describe(Io& io, ComputerPlayer& r) {
    io.enumeration(r.kind, kLargestComputerPlayerKind);
    io.text(r.mod);
    io.text(r.player);
    io.u32(r.slot);
}

template <class Io>
void sortSetting(Io& io, SortSetting& columns) {
    for (std::uint8_t& column : columns) io.u8(column);
}

// 66 bytes in format 7, 68 from format 8, 78 from format 10. Only the
// switches are checked; tabs, steps and sort keys are taken as they come.
template <class Io>
void describe(Io& io, InterfaceOptions& r) {
    io.boolean(r.show_log_at_turn_start);
    io.boolean(r.confirm_end_turn);
    io.boolean(r.confirm_scrap);
    io.boolean(r.confirm_stellar_manipulation);
    io.boolean(r.confirm_delete_research);
    io.boolean(r.confirm_delete_intel);
    io.boolean(r.confirm_delete_first_queue_item);
    io.boolean(r.note_similar_abilities);
    io.boolean(r.skip_under_construction);
    io.boolean(r.skip_damaged);
    io.boolean(r.stop_once_per_location);
    io.boolean(r.skip_in_fleets);
    io.boolean(r.warp_point_names);
    io.boolean(r.planet_names);
    io.boolean(r.colonizable_markers);
    io.boolean(r.system_grid);
    io.boolean(r.coordinate_location);
    io.u16(r.facility_markers);
    io.boolean(r.galaxy_grid_lines);
    io.boolean(r.galaxy_warp_lines);
    io.boolean(r.latest_construction_only);
    io.boolean(r.latest_components_only);
    io.boolean(r.auto_claim_colonized);
    io.u8(r.log_filter);
    io.i32(r.log_position);
    io.i32(r.log_scroll);
    io.u8(r.planets_tab);
    io.boolean(r.planets_no_sys_to_avoid);
    io.u8(r.queues_tab);
    io.u8(r.queues_shown);
    io.boolean(r.simulator_no_obsolete);
    sortSetting(io, r.planets_sort);
    sortSetting(io, r.colonies_sort);
    sortSetting(io, r.ships_sort);
    sortSetting(io, r.queues_sort);
    io.boolean(r.replay_animate);
    io.boolean(r.replay_fast);
    io.boolean(r.replay_view_rect);
    io.boolean(r.replay_grid);
    io.u8(r.ships_tab);
    io.u8(r.ships_shown);
    io.boolean(r.design_to_hit);
    io.boolean(r.design_condensed);
    if (io.since(8)) {
        io.boolean(r.designs_hide_obsolete);
        io.boolean(r.designs_stats_view);
    }
    if (io.since(10)) {
        io.i16(r.scenario_page);
        io.u8(r.designs_tab);
        io.u8(r.empires_tab);
        io.boolean(r.galaxy_map_names);
        io.boolean(r.galaxy_map_distances);
        io.u8(r.cargo_step);
        io.u8(r.units_step);
        io.u8(r.set_queue_tab);
        io.u8(r.colonies_tab);
    }
}

// --- Named entry points, for the codecs of commands and network messages
// that carry these records on their own. ---

void writeStringList(ByteWriter& out, std::vector<std::string> const& texts);
void readStringList(ByteReader& in, std::vector<std::string>& texts);
void writeU32List(ByteWriter& out, std::vector<std::int32_t> const& numbers);
void readU32List(ByteReader& in, std::vector<std::int32_t>& numbers);
void writeIdList(ByteWriter& out, std::vector<std::int32_t> const& ids);
void readIdList(ByteReader& in, std::vector<std::int32_t>& ids);
void writeIdPairList(ByteWriter& out, std::vector<std::pair<std::int32_t, std::int32_t>> const& pairs);
void readIdPairList(ByteReader& in, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);
void writeLocation(ByteWriter& out, Location const& location);
void readLocation(ByteReader& in, Location& location);
void writeResearchProject(ByteWriter& out, ResearchProject const& project);
void readResearchProject(ByteReader& in, ResearchProject& project);
void writeIntelProject(ByteWriter& out, IntelProjectOrder const& project);
void readIntelProject(ByteReader& in, IntelProjectOrder& project);
void writeWaypoints(ByteWriter& out, std::array<WaypointSlot, kWaypointCount> const& slots);
void readWaypoints(ByteReader& in, std::array<WaypointSlot, kWaypointCount>& slots);
void writeStrategies(ByteWriter& out, std::vector<OwnStrategy> const& strategies);
void readStrategies(ByteReader& in, std::vector<OwnStrategy>& strategies);
void writeQueueType(ByteWriter& out, QueueType const& type);
void readQueueType(ByteReader& in, QueueType& type);
void writeTurnStats(ByteWriter& out, TurnStats const& stats);
void readTurnStats(ByteReader& in, TurnStats& stats);
void writeRace(ByteWriter& out, Race const& race);
void readRace(ByteReader& in, Race& race);
void writeComputerPlayer(ByteWriter& out, ComputerPlayer const& player);
void readComputerPlayer(ByteReader& in, ComputerPlayer& player);
void writeInterfaceOptions(ByteWriter& out, InterfaceOptions const& options);
void readInterfaceOptions(ByteReader& in, InterfaceOptions& options);

}  // namespace vastrel::game
