/*
 * Each describe overload names a command's map keys once and serves both directions: with a
 * MapReader it fills the record from the map, with a MapWriter it puts the record's fields into
 * one. The command codec picks the overload by the record's type and handles "kind" itself before
 * calling it. A describe returns nothing, so a refused value is known only from the reader's
 * finish() afterwards. Renaming a key here changes what scripts must send and what they get back
 * at the same time.
 */
#pragma once
// The command maps of demands, jettison, cloaking, vehicle actions, e-mail,
// tagged orders, fleet leaders, mod commands, units and queue types (kinds
// 44 to 58): the keys that follow "kind", in each kind's fixed order.
// Included by the command codec's kind tables only.

#include "game/commands/records/command.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/order_codec.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/value_forms.h"

namespace vastrel::sdk {

template <typename Io>
void describe(Io& io, game::cmd::CarryOutDemand& command) {
    io.field("demand", command.demand, kMessageId);
}

template <typename Io>
void describe(Io& io, game::cmd::UseDemandEntry& command) {
    // The record holds the list as a number, while the map carries its name: 1 goes out as
    // "break", and "break" reads back as 1.
    io.field("list", command.list, demandListForm());
    io.field("about", command.about);
}

template <typename Io>
void describe(Io& io, game::cmd::JettisonCargo& command) {
    io.field("vehicle", command.vehicle);
    io.field("planet", command.planet);
    // Groups and stacks take their map shape from the FormFor specialisations in cargo_codec.h, so
    // each group is a map of "race" and "millions", and each stack one of "design" and "count".
    io.field("population", command.population);
    io.field("units", command.units);
}

template <typename Io>
void describe(Io& io, game::cmd::CloakColony& command) {
    io.field("planet", command.planet);
    io.field("cloak", command.cloak);
}

template <typename Io>
void describe(Io& io, game::cmd::Analyze& command) {
    io.field("vehicle", command.vehicle);
}

template <typename Io>
void describe(Io& io, game::cmd::SelfDestruct& command) {
    io.field("vehicle", command.vehicle);
}

template <typename Io>
void describe(Io& io, game::cmd::FireOn& command) {
    io.field("vehicle", command.vehicle);
}

// Read as sent; admitCommand refuses it from scripts and bots.
template <typename Io>
void describe(Io& io, game::cmd::SetEmail& command) {
    io.field("email", command.email);
}

template <typename Io>
void describe(Io& io, game::cmd::OrderTagged& command) {
    io.field("vehicles", command.vehicles);
    io.field("orders", command.orders);
    io.field("repeat", command.repeat);
    io.field("toggle_repeat", command.toggle_repeat);
    io.field("hold", command.hold);
}

template <typename Io>
void describe(Io& io, game::cmd::SetFleetLeader& command) {
    io.field("fleet", command.fleet);
    io.field("vehicle", command.vehicle);
}

template <typename Io>
void describe(Io& io, game::cmd::ModCommand& command) {
    io.field("mod", command.mod);
    io.field("name", command.name);
    io.field("vehicle", command.vehicle);
    io.field("fleet", command.fleet);
    io.field("planet", command.planet);
    io.field("empire", command.empire);
    // The record keeps the arguments as JSON text. The explicit form turns them into a map for
    // scripts, and an empty text into the empty map.
    io.field("args", command.args, ModArgumentsForm{});
}

// Adds the command's own keys to a writer the caller owns; writing "kind" and finishing the map
// stay with the caller. The cast is needed because describe takes a mutable reference for the
// reader's sake, and the writer changes nothing.
inline void encodeModCommandFields(MapWriter& writer, game::cmd::ModCommand const& command) {
    describe(writer, const_cast<game::cmd::ModCommand&>(command));
}
// The caller must still call finish() on the reader, as this gives no result of its own.
inline void decodeModCommandFields(MapReader& reader, game::cmd::ModCommand& command) { describe(reader, command); }

template <typename Io>
void describe(Io& io, game::cmd::CloakVehicles& command) {
    io.field("vehicles", command.vehicles);
    io.field("fleet", command.fleet);
    io.field("cloak", command.cloak);
}

template <typename Io>
void describe(Io& io, game::cmd::LaunchUnitsNow& command) {
    io.field("vehicle", command.vehicle);
    io.field("planet", command.planet);
    io.field("design", command.design, kDesignId);
    io.field("amount", command.amount);
}

template <typename Io>
void describe(Io& io, game::cmd::RecoverUnitsNow& command) {
    io.field("vehicle", command.vehicle);
    io.field("planet", command.planet);
    io.field("group", command.group);
    io.field("design", command.design, kDesignId);
    io.field("amount", command.amount);
}

template <typename Io>
void describe(Io& io, game::cmd::SetQueueTypes& command) {
    // Items inside each type start with facility 0 before their keys are read, as QueueTypeForm
    // leads to the item form in cargo_codec.cpp.
    io.field("queue_types", command.queue_types);
}

}  // namespace vastrel::sdk
