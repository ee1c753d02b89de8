#pragma once
// The diplomatic messages, the pending random events and the battles of the
// last turn in a game state. Layouts are described once (see record_io.h).

#include "game/model/battle_record.h"
#include "game/codec/cargo_orders.h"
#include "game/codec/empires.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/model/game_state.h"
#include "game/model/message.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kLargestMessageType = kMessageTypeCount - 1;

// 46 bytes. The kind is carried as it stands; the treaty is checked whatever
// the kind.
template <class Io>
void describe(Io& io, PackageItem& r) {
    io.u8(r.kind);
    io.resources(r.amount);
    io.i32(r.tech);
    io.i32(r.planet);
    io.i32(r.vehicle);
    io.i32(r.system);
    io.enumeration(r.treaty, kLargestTreaty);
    io.i32(r.empire);
}

// 56 bytes with no items and an empty text. The tone is carried as it
// stands.
template <class Io>
void describe(Io& io, Message& r) {
    io.i32(r.id);
    io.u32(r.from_empire);
    io.u32(r.to_empire);
    io.i32(r.sent_turn);
    io.enumeration(r.type, kLargestMessageType);
    io.i32(r.tone);
    io.text(r.text);
    io.enumeration(r.treaty, kLargestTreaty);
    io.list(r.offer);
    io.list(r.request);
    io.u32(r.third_empire);
    io.i32(r.system);
    io.i32(r.planet);
    io.i32(r.in_reply_to);
    io.boolean(r.delivered);
    io.boolean(r.answered);
    io.i32(r.dated);
}

// 24 bytes; note that the object comes before the vehicle.
template <class Io>
void describe(Io& io, PendingEvent& r) {
    io.i32(r.event);
    io.i32(r.empire);
    io.i32(r.object);
    io.i32(r.vehicle);
    io.i32(r.system);
    io.i32(r.turn);
}

template <class Io>
void describe(Io& io, BattleRecord::Piece& r) {
    io.u8(r.kind);
    io.u32(r.owner);
    io.u32(r.vehicle);
    io.u32(r.planet);
    io.u32(r.design);
    io.text(r.name);
    io.i16(r.x);
    io.i16(r.y);
    io.i32(r.count);
    io.i16(r.damage);
    io.u32(r.survivor);
}

// 23 bytes in formats 7 to 9, 31 from format 10. The kind and the combat
// turn are carried as they stand.
template <class Io>
void describe(Io& io, BattleRecord::Event& r) {
    io.u8(r.kind);
    io.u8(r.combat_turn);
    io.i32(r.piece);
    io.i32(r.target);
    io.i16(r.x);
    io.i16(r.y);
    io.i32(r.amount);
    io.i32(r.component);
    io.u8(r.value1);
    if (io.since(10)) {
        io.i32(r.value2);
        io.i32(r.value3);
    }
}

template <class Io>
void describe(Io& io, BattleRecord::GroundRound& r) {
    io.list(r.attacker_counts, [](Io& inner, std::int32_t& count) { inner.i32(count); });
    io.list(r.defender_counts, [](Io& inner, std::int32_t& count) { inner.i32(count); });
    io.i32(r.militia);
}

// 70 bytes with empty lists and no rounds.
template <class Io>
void describe(Io& io, BattleRecord::GroundCombat& r) {
    io.u8(r.kind);
    io.i32(r.value1);
    io.i32(r.value2);
    io.i32(r.value3);
    io.u32(r.planet);
    io.u32(r.attacker);
    io.u32(r.defender);
    io.i64(r.population);
    u32List(io, r.facilities);
    io.list(r.attacker_troops);
    io.list(r.defender_troops);
    io.list(r.stacks3);
    io.list(r.stacks4);
    io.i32(r.militia);
    io.i32(r.value4);
    io.i32(r.rounds_fought);
    io.boolean(r.attacker_won);
    io.list(r.rounds);
}

// The record without the number that follows it in the battles section.
template <class Io>
void describe(Io& io, BattleRecord& r) {
    io.i32(r.turn);
    io.record(r.location);
    idList(io, r.participants);
    io.list(r.pieces);
    io.list(r.events);
    textList(io, r.summary);
    io.list(r.ground_combats);
}

// One entry of the battles section: the record, then its turn empire, which
// is declared early in memory but travels last. 34 bytes when empty.
template <class Io>
void battleEntry(Io& io, BattleRecord& r) {
    io.record(r);
    io.i32(r.turn_empire);
}

template <class Io>
void battleEntries(Io& io, std::vector<BattleRecord>& battles) {
    io.list(battles, [](Io& inner, BattleRecord& battle) { battleEntry(inner, battle); });
}

// Sending a diplomatic message carries one in the same form.
void writeMessage(ByteWriter& out, Message const& message);
void readMessage(ByteReader& in, Message& message);
void writePackageItem(ByteWriter& out, PackageItem const& item);
void readPackageItems(ByteReader& in, std::vector<PackageItem>& items);
void writeEvent(ByteWriter& out, PendingEvent const& event);
void readEvents(ByteReader& in, std::vector<PendingEvent>& events);
void writeBattle(ByteWriter& out, BattleRecord const& battle);
void readBattles(ByteReader& in, std::vector<BattleRecord>& battles);

}  // namespace vastrel::game
