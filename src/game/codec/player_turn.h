#pragma once
// The records that close a game state: the random-number state, the player
// turn of a turn-based game, the map the game was made from, and the records
// later formats append (the mods in use and what rules mods keep for the
// current turn). Layouts are described once (see record_io.h).

#include "game/codec/cargo_orders.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/model/mod_ref.h"

#include <vector>

namespace vastrel::game {

template <class Io>
void describe(Io& io, RandomState& r) {
    io.u64(r.s0);
    io.u64(r.s1);
    io.u64(r.s2);
    io.u64(r.s3);
}

template <class Io>
void describe(Io& io, MovedVehicle& r) {
    io.i32(r.vehicle);
    io.i32(r.first);
    io.i32(r.second);
}

template <class Io>
void describe(Io& io, Launch& r) {
    io.i32(r.launcher);
    io.i32(r.planet);
    io.u16(r.ability);
    io.u64(r.count);
}

// 14 bytes in format 7; format 8 adds the tagged vehicles.
template <class Io>
void describe(Io& io, TurnQuestion& r) {
    io.u32(r.vehicle);
    io.u32(r.fleet);
    io.record(r.location);
    if (io.since(8)) idList(io, r.tagged);
}

// 18 bytes for a simultaneous game in format 10 and later, one less before.
template <class Io>
void describe(Io& io, PlayerTurn& r) {
    io.i32(r.empire);
    io.boolean(r.started);
    io.list(r.moved_vehicles);
    io.list(r.launches);
    io.list(r.questions);
    if (io.since(10)) io.boolean(r.nothing_left);
}

// 10 bytes; a point open to any player holds -1.
template <class Io>
void describe(Io& io, StartingPoint& r) {
    io.record(r.location);
    io.i32(r.player);
}

template <class Io>
void describe(Io& io, LeftFacilities& r) {
    io.u32(r.planet);
    u32List(io, r.facilities);
}

// The two map records, one after the other.
template <class Io>
void mapRecords(Io& io, GameState& state) {
    io.list(state.starting_points);
    io.list(state.left_facilities);
}

// Saved-game headers and the network lobby carry the same record.
template <class Io>
void describe(Io& io, mods::ModRef& r) {
    io.text(r.id);
    io.text(r.version);
    io.text(r.identity);
    io.boolean(r.changesGame);
}

// What the rules engine keeps for one rules mod during a turn: the mod, a
// flag, the turn, a count and texts. The engine's bytecode count for the
// turn is not kept in the record, so a loaded game starts it afresh.
template <class Io>
void describe(Io& io, ModDataField& r) {
    io.text(r.name);
    io.boolean(r.visibility);
    io.u32(r.value1);
    io.i32(r.value2);
    textList(io, r.texts);
}

void writePlayerTurn(ByteWriter& out, PlayerTurn const& turn);
void readPlayerTurn(ByteReader& in, PlayerTurn& turn);
void writeModRefs(ByteWriter& out, std::vector<mods::ModRef> const& mods);
void readModRefs(ByteReader& in, std::vector<mods::ModRef>& mods);
void readRulesModTurns(ByteReader& in, std::vector<ModDataField>& turns);

}  // namespace vastrel::game
