/*
 * Names the map keys of the first nineteen command kinds, one describe overload per command
 * struct. The type of the command picks the overload, and the Io argument decides the direction: a
 * MapReader fills the command from the map, a MapWriter appends its members as entries. The order
 * of the field calls is the order of the written keys, and reading is quickest when a map follows
 * it.
 */
#pragma once
// The command maps of fleets, vehicles, ministers, queues and colonies
// (kinds 0 to 18): the keys that follow "kind", in each kind's fixed order.
// Included by the command codec's kind tables only.

#include "game/commands/records/command.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/order_codec.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"

namespace vastrel::sdk {

namespace cmds = game::cmd;

// SetOrders has one overload per direction instead of a shared template, since the order codec
// reads and writes its keys with two separate functions. Both are plain functions in a header, so
// they need inline to be included from more than one source file.
inline void describe(MapReader& reader, cmds::SetOrders& command) { decodeSetOrders(reader, command); }
inline void describe(MapWriter& writer, cmds::SetOrders& command) { encodeSetOrders(writer, command); }

template <typename Io>
void describe(Io& io, cmds::CreateFleet& command) {
    io.field("name", command.name);
    io.field("members", command.members);
    io.field("location", command.location);
}

template <typename Io>
void describe(Io& io, cmds::JoinFleet& command) {
    io.field("fleet", command.fleet);
    io.field("vehicle", command.vehicle);
}

// With a single field, a map that also carries "fleet" is refused as "unknown field" at that key
// by MapReader::finish, instead of the extra key being ignored.
template <typename Io>
void describe(Io& io, cmds::LeaveFleet& command) {
    io.field("vehicle", command.vehicle);
}

template <typename Io>
void describe(Io& io, cmds::DisbandFleet& command) {
    io.field("fleet", command.fleet);
}

template <typename Io>
void describe(Io& io, cmds::SetFleetOptions& command) {
    io.field("fleet", command.fleet);
    io.field("formation", command.formation);
    io.field("strategy", command.strategy);
}

template <typename Io>
void describe(Io& io, cmds::SetVehicleStrategy& command) {
    // The form is named here because the default is chosen from the member's type alone. Design
    // ids get kDesignId wherever they appear in these commands, so a new design field needs it
    // too.
    io.field("design", command.design, kDesignId);
    io.field("strategy", command.strategy);
}

// The writer puts out the four possible targets whether or not they are set, and the reader
// accepts them in any combination. Nothing here checks that exactly one is given.
template <typename Io>
void describe(Io& io, cmds::Rename& command) {
    io.field("vehicle", command.vehicle);
    io.field("fleet", command.fleet);
    io.field("design", command.design, kDesignId);
    io.field("planet", command.planet);
    io.field("name", command.name);
}

template <typename Io>
void describe(Io& io, cmds::Scrap& command) {
    io.field("vehicle", command.vehicle);
    io.field("facility_planet", command.facility_planet);
    io.field("facility_slot", command.facility_slot);
    io.field("move_first", command.move_first);
    io.field("type_wide", command.type_wide);
}

template <typename Io>
void describe(Io& io, cmds::Mothball& command) {
    io.field("vehicle", command.vehicle);
    io.field("mothball", command.mothball);
}

template <typename Io>
void describe(Io& io, cmds::SetMinister& command) {
    io.field("vehicle", command.vehicle);
    io.field("planet", command.planet);
    io.field("empire_wide", command.empire_wide);
    io.field("on", command.on);
    io.field("fleet", command.fleet);
}

// The item a script's queue_add starts from is the interface's new item,
// facility 0; the handler keeps no facility for a vehicle item anyway.
inline void startValues(cmds::QueueAdd& command) { command.item.facility = 0; }

// A map without "item" leaves the command's item as it was, so startValues has to run before this
// description for facility 0 to be the starting point. Running it afterwards would overwrite a
// facility the script had sent.
template <typename Io>
void describe(Io& io, cmds::QueueAdd& command) {
    io.field("target", command.target);
    io.field("item", command.item);
    io.field("position", command.position);
}

template <typename Io>
void describe(Io& io, cmds::QueueRemove& command) {
    io.field("target", command.target);
    io.field("index", command.index);
}

// The indexes are carried over as given; they are not compared with each other or with the length
// of the target's queue.
template <typename Io>
void describe(Io& io, cmds::QueueMove& command) {
    io.field("target", command.target);
    io.field("from_index", command.from_index);
    io.field("to_index", command.to_index);
}

template <typename Io>
void describe(Io& io, cmds::QueueSetCount& command) {
    io.field("target", command.target);
    io.field("index", command.index);
    io.field("count", command.count);
}

template <typename Io>
void describe(Io& io, cmds::QueueFlags& command) {
    io.field("target", command.target);
    io.field("on_hold", command.on_hold);
    io.field("repeat", command.repeat);
    io.field("emergency", command.emergency);
    io.field("auto_waypoint", command.auto_waypoint);
}

template <typename Io>
void describe(Io& io, cmds::Retrofit& command) {
    io.field("vehicle", command.vehicle);
    io.field("design", command.design, kDesignId);
    io.field("move_first", command.move_first);
}

template <typename Io>
void describe(Io& io, cmds::SetColonyType& command) {
    io.field("planet", command.planet);
    io.field("colony_type", command.colony_type);
}

template <typename Io>
void describe(Io& io, cmds::AbandonPlanet& command) {
    io.field("planet", command.planet);
    io.field("scrap_facilities", command.scrap_facilities);
}

}  // namespace vastrel::sdk
