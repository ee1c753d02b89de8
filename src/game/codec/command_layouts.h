#pragma once
// The bytes of each of the 59 player commands, described once (see
// record_io.h) for the writer, the reader and anything else that walks them.
// A command's fields follow its one-byte alternative index in the order
// below, which is not always the order of the struct; fields that a later
// format added stand at the end of their command, and a reader of an older
// payload leaves them at the command's defaults.
//
// Records that commands carry (orders, queue items, designs, messages,
// research and intelligence entries, waypoints, strategies, queue types,
// people and units, the interface options) use the same descriptions as the
// game state, at the version of the payload that carries the command.

#include "game/commands/records/command.h"
#include "game/codec/cargo_orders.h"
#include "game/codec/command_codec.h"
#include "game/codec/designs_vehicles.h"
#include "game/codec/messages_battles.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/queue_target.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

// --- Pieces only commands use. ---

// 8 bytes: the planet, then the vehicle.
template <class Io>
void describe(Io& io, QueueTarget& r) {
    io.u32(r.planet);
    io.u32(r.vehicle);
}

namespace command_layout {

template <class Io>
void optionalFlag(Io& io, std::optional<bool>& value) {
    io.optional(value, [](Io& inner, bool& flag) { inner.boolean(flag); });
}

template <class Io>
void optionalText(Io& io, std::optional<std::string>& value) {
    io.optional(value, [](Io& inner, std::string& text) { inner.text(text); });
}

}  // namespace command_layout

// --- The alternatives, in variant order. ---

template <class Io>
void describe(Io& io, cmd::SetOrders& c) {  // 0
    io.u32(c.vehicle);
    io.u32(c.fleet);
    orderList(io, c.orders);
    io.boolean(c.repeat);
    io.u32(c.planet);
    if (io.since(10)) io.boolean(c.own_list);
    if (io.since(11)) io.boolean(c.hold);
}

template <class Io>
void describe(Io& io, cmd::CreateFleet& c) {  // 1
    io.text(c.name);
    idList(io, c.members);
    if (io.since(10)) io.record(c.location);
}

template <class Io>
void describe(Io& io, cmd::JoinFleet& c) {  // 2
    io.u32(c.fleet);
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::LeaveFleet& c) {  // 3
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::DisbandFleet& c) {  // 4
    io.u32(c.fleet);
}

template <class Io>
void describe(Io& io, cmd::SetFleetOptions& c) {  // 5
    io.u32(c.fleet);
    io.u32(c.formation);
    io.u32(c.strategy);
}

template <class Io>
void describe(Io& io, cmd::SetVehicleStrategy& c) {  // 6
    io.u32(c.design);
    io.u32(c.strategy);
}

template <class Io>
void describe(Io& io, cmd::Rename& c) {  // 7
    io.u32(c.vehicle);
    io.u32(c.fleet);
    io.u32(c.design);
    io.u32(c.planet);
    io.text(c.name);
}

// move_first is in every format; only type_wide came later.
template <class Io>
void describe(Io& io, cmd::Scrap& c) {  // 8
    io.u32(c.vehicle);
    io.u32(c.facility_planet);
    io.i32(c.facility_slot);
    io.record(c.move_first);
    if (io.since(10)) io.boolean(c.type_wide);
}

template <class Io>
void describe(Io& io, cmd::Mothball& c) {  // 9
    io.u32(c.vehicle);
    io.boolean(c.mothball);
}

template <class Io>
void describe(Io& io, cmd::SetMinister& c) {  // 10
    io.u32(c.vehicle);
    io.u32(c.planet);
    io.boolean(c.empire_wide);
    io.boolean(c.on);
    if (io.since(10)) io.u32(c.fleet);
}

template <class Io>
void describe(Io& io, cmd::QueueAdd& c) {  // 11
    io.record(c.target);
    io.record(c.item);
    io.i32(c.position);
}

template <class Io>
void describe(Io& io, cmd::QueueRemove& c) {  // 12
    io.record(c.target);
    io.u32(c.index);
}

template <class Io>
void describe(Io& io, cmd::QueueMove& c) {  // 13
    io.record(c.target);
    io.u32(c.from_index);
    io.u32(c.to_index);
}

template <class Io>
void describe(Io& io, cmd::QueueSetCount& c) {  // 14
    io.record(c.target);
    io.u32(c.index);
    io.i32(c.count);
}

template <class Io>
void describe(Io& io, cmd::QueueFlags& c) {  // 15
    io.record(c.target);
    io.boolean(c.on_hold);
    io.boolean(c.repeat);
    io.boolean(c.emergency);
    io.i32(c.auto_waypoint);
}

template <class Io>
void describe(Io& io, cmd::Retrofit& c) {  // 16
    io.u32(c.vehicle);
    io.u32(c.design);
    if (io.since(11)) io.record(c.move_first);
}

template <class Io>
void describe(Io& io, cmd::SetColonyType& c) {  // 17
    io.u32(c.planet);
    io.text(c.colony_type);
}

template <class Io>
void describe(Io& io, cmd::AbandonPlanet& c) {  // 18
    io.u32(c.planet);
    if (io.since(10)) io.boolean(c.scrap_facilities);
}

template <class Io>
void describe(Io& io, cmd::TransferCargo& c) {  // 19
    io.u32(c.from_vehicle);
    io.u32(c.from_planet);
    io.u32(c.to_vehicle);
    io.u32(c.to_planet);
    io.u32(c.unit_design);
    io.u32(c.population_race);
    io.i64(c.amount);
}

template <class Io>
void describe(Io& io, cmd::CreateDesign& c) {  // 20
    io.record(c.design);
}

template <class Io>
void describe(Io& io, cmd::SetDesignObsolete& c) {  // 21
    io.u32(c.design);
    io.boolean(c.obsolete);
}

template <class Io>
void describe(Io& io, cmd::DeleteDesign& c) {  // 22
    io.u32(c.design);
}

template <class Io>
void describe(Io& io, cmd::SetResearch& c) {  // 23
    io.list(c.queue);
    io.boolean(c.evenly);
    io.boolean(c.repeat);
}

template <class Io>
void describe(Io& io, cmd::SetIntel& c) {  // 24
    io.list(c.queue);
    io.boolean(c.evenly);
    io.boolean(c.repeat);
}

template <class Io>
void describe(Io& io, cmd::SendMessage& c) {  // 25
    io.record(c.message);
    io.boolean(c.minister);
}

template <class Io>
void describe(Io& io, cmd::AnswerMessage& c) {  // 26
    io.u32(c.message);
    io.boolean(c.accept);
    io.text(c.text);
    if (io.since(10)) io.boolean(c.minister);
}

// No waypoint (a presence byte of 0) clears the slot.
template <class Io>
void describe(Io& io, cmd::SetWaypoint& c) {  // 27
    io.i32(c.slot);
    io.optional(c.waypoint);
}

template <class Io>
void describe(Io& io, cmd::SetSystemFlags& c) {  // 28
    io.u32(c.system);
    command_layout::optionalFlag(io, c.avoid);
    command_layout::optionalFlag(io, c.claim);
}

template <class Io>
void describe(Io& io, cmd::SetSystemNote& c) {  // 29
    io.u32(c.system);
    io.text(c.note);
}

template <class Io>
void describe(Io& io, cmd::TagMinefield& c) {  // 30
    io.record(c.location);
    io.boolean(c.tagged);
}

template <class Io>
void describe(Io& io, cmd::SetStrategy& c) {  // 31
    io.i32(c.index);
    io.record(c.strategy);
    io.boolean(c.remove);
}

template <class Io>
void describe(Io& io, cmd::SetRepairPriorities& c) {  // 32
    textList(io, c.priorities);
}

template <class Io>
void describe(Io& io, cmd::SetDesignTypes& c) {  // 33
    textList(io, c.design_types);
}

template <class Io>
void describe(Io& io, cmd::SetColonyTypes& c) {  // 34
    textList(io, c.colony_types);
}

template <class Io>
void describe(Io& io, cmd::SetEmpireOptions& c) {  // 35
    command_layout::optionalFlag(io, c.ai_minimal_changes);
    command_layout::optionalText(io, c.password_hash);
    command_layout::optionalFlag(io, c.choose_colony_type);
}

// complete_ai travels before fleets, the other way round from the struct.
template <class Io>
void describe(Io& io, cmd::SetMinisters& c) {  // 36
    io.optional(c.areas, [](Io& inner, std::uint32_t& areas) { inner.u32(areas); });
    command_layout::optionalText(io, c.style);
    command_layout::optionalFlag(io, c.use_race_style);
    command_layout::optionalFlag(io, c.new_vehicles);
    command_layout::optionalFlag(io, c.individual);
    command_layout::optionalFlag(io, c.complete_ai);
    command_layout::optionalFlag(io, c.fleets);
}

// The clearing rule is taken as it comes; the handler judges it.
template <class Io>
void describe(Io& io, cmd::SetEncounterOptions& c) {  // 37
    io.optional(c.clear_orders_on_encounter, [](Io& inner, std::uint8_t& rule) { inner.u8(rule); });
    command_layout::optionalFlag(io, c.avoid_tagged_minefields);
    command_layout::optionalFlag(io, c.avoid_restricted_systems);
}

template <class Io>
void describe(Io& io, cmd::EnterSector& c) {  // 38
    io.u32(c.vehicle);
    io.u32(c.fleet);
    io.record(c.where);
    io.boolean(c.enter);
    if (io.since(8)) idList(io, c.tagged);
}

template <class Io>
void describe(Io& io, cmd::EditDesign& c) {  // 39
    io.u32(c.design);
    io.record(c.new_design);
}

template <class Io>
void describe(Io& io, cmd::OpenVehicleReport& c) {  // 40
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::QueueReplaceFacility& c) {  // 41
    io.record(c.target);
    io.u32(c.index);
    io.u32(c.facility);
}

template <class Io>
void describe(Io& io, cmd::DecideWar& c) {  // 42
    io.u32(c.target);
}

template <class Io>
void describe(Io& io, cmd::SetInterfaceOptions& c) {  // 43
    io.record(c.options);
}

template <class Io>
void describe(Io& io, cmd::CarryOutDemand& c) {  // 44
    io.u32(c.demand);
}

// The demand list is taken as it comes; the handler judges it.
template <class Io>
void describe(Io& io, cmd::UseDemandEntry& c) {  // 45
    io.u8(c.list);
    io.u32(c.about);
}

template <class Io>
void describe(Io& io, cmd::JettisonCargo& c) {  // 46
    io.u32(c.vehicle);
    io.u32(c.planet);
    io.list(c.population);
    io.list(c.units);
}

template <class Io>
void describe(Io& io, cmd::CloakColony& c) {  // 47
    io.u32(c.planet);
    io.boolean(c.cloak);
}

template <class Io>
void describe(Io& io, cmd::Analyze& c) {  // 48
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::SelfDestruct& c) {  // 49
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::FireOn& c) {  // 50
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::SetEmail& c) {  // 51
    io.text(c.email);
}

template <class Io>
void describe(Io& io, cmd::OrderTagged& c) {  // 52
    idList(io, c.vehicles);
    orderList(io, c.orders);
    io.boolean(c.repeat);
    if (io.since(11)) {
        io.boolean(c.toggle_repeat);
        io.boolean(c.hold);
    }
}

template <class Io>
void describe(Io& io, cmd::SetFleetLeader& c) {  // 53
    io.u32(c.fleet);
    io.u32(c.vehicle);
}

template <class Io>
void describe(Io& io, cmd::ModCommand& c) {  // 54
    io.text(c.mod);
    io.text(c.name);
    io.u32(c.vehicle);
    io.u32(c.fleet);
    io.u32(c.planet);
    io.u32(c.empire);
    io.text(c.args);
}

template <class Io>
void describe(Io& io, cmd::CloakVehicles& c) {  // 55
    idList(io, c.vehicles);
    io.u32(c.fleet);
    io.boolean(c.cloak);
}

template <class Io>
void describe(Io& io, cmd::LaunchUnitsNow& c) {  // 56
    io.u32(c.vehicle);
    io.u32(c.planet);
    io.u32(c.design);
    io.i32(c.amount);
}

template <class Io>
void describe(Io& io, cmd::RecoverUnitsNow& c) {  // 57
    io.u32(c.vehicle);
    io.u32(c.planet);
    io.u32(c.group);
    io.u32(c.design);
    io.i32(c.amount);
}

template <class Io>
void describe(Io& io, cmd::SetQueueTypes& c) {  // 58
    io.list(c.queue_types);
}

// --- Lists and orders. ---

// A count, then per command its index byte and its fields. A reader appends
// a default command before each and replaces it by the default of the index
// it reads; an index past the last alternative fails with "unknown variant
// alternative", a count above kMaxCommandsPerList with kTooManyCommands.
template <class Io>
void commandList(Io& io, std::vector<cmd::Command>& commands) {
    io.listAtMost(commands, kMaxCommandsPerList, kTooManyCommands,
                  [](Io& inner, cmd::Command& command) { inner.variant(command); });
}

template <class Io>
void describe(Io& io, EmpireOrders& r) {
    io.u32(r.empire);
    io.u32(r.turn);
    commandList(io, r.commands);
}

}  // namespace vastrel::game
