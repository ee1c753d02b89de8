#pragma once
// The empires section of the game state: one record per empire, in id
// order. Format 8 added the log entries' classic details and two interface
// switches, format 9 the computer player, script memory, failure counts and
// mod data, format 10 the income lines, seen statistics and queue types,
// format 11 the fleet counter (the state reader derives it for older ones),
// format 12 the script computer player's notes.

#include "game/codec/cargo_orders.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/model/empire.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kLargestTreaty = static_cast<std::uint8_t>(Treaty::Partnership);

// 12 bytes and two texts.
template <class Io>
void describe(Io& io, ScriptNote& r) {
    io.i32(r.turn);
    io.text(r.kind);
    io.i64(r.object);
    io.text(r.text);
}

// One exchange of the economy report: 92 bytes.
template <class Io>
void describe(Io& io, EmpireExchange& r) {
    io.u32(r.empire);
    io.resources(r.trade);
    io.i64(r.trade_research);
    io.i64(r.trade_intelligence);
    io.resources(r.tariffs_in);
    io.resources(r.tariffs_out);
}

// 280 bytes, then from format 10 the lines it is summed from.
template <class Io>
void describe(Io& io, EconomyReport& r) {
    io.resources(r.colonies);
    io.resources(r.trade);
    io.resources(r.tariffs_in);
    io.resources(r.remote_mining);
    io.resources(r.other_income);
    io.resources(r.tariffs_out);
    io.resources(r.maintenance);
    io.resources(r.construction);
    io.resources(r.lost_to_storage);
    io.resources(r.undelivered);
    io.resources(r.storage_capacity);
    io.i64(r.research);
    io.i64(r.intelligence);
    if (io.since(10)) io.list(r.exchanges);
}

// 59 bytes.
template <class Io>
void describe(Io& io, Relation& r) {
    io.boolean(r.contact);
    io.enumeration(r.treaty, kLargestTreaty);
    io.boolean(r.dominant);
    io.u32(r.trade_turns);
    io.u32(r.treaty_turn);
    io.i32(r.last_war_turn);
    io.u32(r.anger);
    io.boolean(r.message_sent_this_turn);
    io.u32(r.turns_since_war);
    io.u32(r.memory_counter);
    io.enumeration(r.remembered_treaty, kLargestTreaty);
    io.u32(r.stop_hostilities_count);
    io.u32(r.war_list);
    io.u32(r.break_list);
    io.u32(r.peace_list);
    io.boolean(r.first_memory_flag);
    io.boolean(r.second_memory_flag);
    io.i32(r.remembered_turn);
    io.u32(r.memory_value5);
    io.u32(r.memory_value6);
}

template <class Io>
void describe(Io& io, SeenDesign& r) {
    io.u32(r.design);
    io.u32(r.turn);
}

template <class Io>
void describe(Io& io, EmpireKnowledge& r) {
    io.bytes(r.systems_explored);
    io.bytes(r.systems_present);
    io.bytes(r.objects_known);
    u32List(io, r.last_seen);
    idList(io, r.seen_vehicles);
    io.list(r.seen_designs);
    textList(io, r.notes);
}

template <class Io>
void describe(Io& io, LogShip& r) {
    io.text(r.name);
    io.text(r.hull_code);
    io.i16(r.hull);
}

template <class Io>
void describe(Io& io, LogSurvivor& r) {
    io.text(r.name);
    io.u8(r.damage);
}

// A participant of a battle report taken over from a classic saved game.
template <class Io>
void describe(Io& io, LogSection& r) {
    io.u8(r.player);
    io.boolean(r.took_part);
    io.list(r.ships);
    io.list(r.survivors);
}

// Category and go-to are taken as they come; the classic details travel
// from format 8.
template <class Io>
void describe(Io& io, LogEntry& r) {
    io.u32(r.turn);
    io.u8(r.category);
    io.text(r.title);
    io.text(r.text);
    io.optional(r.location);
    io.text(r.subject);
    io.u8(r.go_to);
    io.u32(r.message);
    if (io.since(8)) {
        io.u8(r.classic_kind);
        io.u8(r.classic_owner);
        io.u8(r.classic_system);
        io.u8(r.classic_sector);
        io.u32(r.date_read);
        io.i16(r.picture_key);
        io.u32(r.other_empire);
        io.boolean(r.event_notice);
        io.u8(r.event_kind);
        io.i16(r.tech_area);
        io.i16(r.battle_number);
        io.list(r.sections);
    }
}

template <class Io>
void describe(Io& io, HistoryEntry& r) {
    io.u32(r.turn);
    io.u32(r.other_empire);
    io.text(r.text);
    io.optional(r.location);
}

template <class Io>
void describe(Io& io, OtherEmpireStats& r) {
    io.u32(r.empire);
    io.record(r.stats);
}

template <class Io>
void describe(Io& io, AiMemory& r) {
    idList(io, r.attack_targets);
    io.u32(r.staging_system);
    io.u32(r.secured_system);
    idList(io, r.systems_to_defend);
    io.u32(r.after_attack_timer);
    idList(io, r.systems_to_leave);
    idList(io, r.systems_to_attack);
    io.boolean(r.mines_met);
    idPairList(io, r.designs_met);
}

template <class Io>
void describe(Io& io, LastPlayerTurn& r) {
    io.boolean(r.set);
    io.u32(r.turn);
    io.u32(r.battles);
    u32List(io, r.log_entries);
    io.u32(r.next_message_id);
}

// Kind and clear_orders_on_encounter are taken as they come. A reader of a
// format before 11 leaves fleets_created at 0; the state reader derives it
// once the fleets are read.
template <class Io>
void describe(Io& io, Empire& r) {
    // Identity.
    io.u32(r.id);
    io.text(r.name);
    io.text(r.empire_type);
    io.text(r.leader_title);
    io.text(r.leader_name);
    io.record(r.race);
    io.u32(r.color);
    io.u8(r.kind);
    io.boolean(r.neutral);
    io.boolean(r.alive);
    io.text(r.password_check);
    io.text(r.email);
    io.u32(r.further_value);
    // Treasury and economy.
    io.resources(r.stored);
    io.record(r.economy);
    // Research.
    u32List(io, r.research.tech_levels);
    io.list(r.research.queue);
    io.boolean(r.research.spend_evenly);
    io.boolean(r.research.repeat);
    u32List(io, r.research.unique_areas);
    io.i64(r.research.points);
    // Intelligence.
    io.list(r.intelligence.queue);
    io.boolean(r.intelligence.spend_evenly);
    io.boolean(r.intelligence.repeat);
    io.i64(r.intelligence.points);
    // Relations and knowledge.
    io.list(r.relations);
    io.record(r.knowledge);
    // Home, claims and standing orders.
    io.u32(r.home_system);
    io.u8(r.home_sector.x);
    io.u8(r.home_sector.y);
    idList(io, r.claimed_systems);
    idList(io, r.systems_to_avoid);
    io.list(r.tagged_minefields);
    waypointSlots(io, r.waypoints);
    textList(io, r.design_types);
    textList(io, r.colony_types);
    io.list(r.strategies);
    textList(io, r.repair_priorities);
    idList(io, r.designs);
    // Log, history and statistics.
    io.list(r.turn_log);
    io.list(r.history);
    io.list(r.statistics);
    io.u32(r.experience);
    // Computer player, ministers and settings.
    io.u32(r.ai_state);
    io.u32(r.turns_in_state);
    io.boolean(r.ai_minimal_changes);
    io.record(r.ai_memory);
    io.i32(r.ai_difficulty);
    io.boolean(r.ministers_on);
    io.u32(r.minister_areas);
    io.text(r.minister_style);
    io.boolean(r.use_race_style);
    io.boolean(r.new_vehicles_under_minister);
    io.u8(r.clear_orders_on_encounter);
    io.boolean(r.avoid_tagged_minefields);
    io.boolean(r.avoid_restricted_systems);
    io.boolean(r.choose_colony_type);
    idList(io, r.colony_type_choices);
    io.record(r.interface_settings);
    // Turn-start mark.
    io.record(r.last_player_turn);
    // Later additions.
    if (io.since(9)) {
        io.record(r.computer_player);
        io.text(r.script_memory);
        io.u32(r.script_player_failures.turn);
        io.u32(r.script_player_failures.failures);
        modData(io, r.mod_data);
    }
    if (io.since(10)) {
        io.list(r.others_statistics);
        io.list(r.queue_types);
    }
    if (io.since(11)) io.u32(r.fleets_created);
    if (io.since(12)) io.list(r.script_notes);
}

// The section: count, then each empire read into a default one.
template <class Io>
void empireList(Io& io, std::vector<Empire>& empires) {
    io.list(empires);
}

void writeEmpire(ByteWriter& out, Empire const& empire);
void readEmpire(ByteReader& in, Empire& empire);
void writeEmpires(ByteWriter& out, std::vector<Empire> const& empires);
void readEmpires(ByteReader& in, std::vector<Empire>& empires);

}  // namespace vastrel::game
