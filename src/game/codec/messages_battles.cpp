/*
 * Binds the header's layout templates to ByteWriter and ByteReader, where each writer takes one
 * record and adds no count, while the plural readers expect a count before the elements.
 */
#include "game/codec/messages_battles.h"

namespace vastrel::game {

void writeMessage(ByteWriter& out, Message const& message) { writeRecord(out, message); }
void readMessage(ByteReader& in, Message& message) { readRecord(in, message); }
void writePackageItem(ByteWriter& out, PackageItem const& item) { writeRecord(out, item); }

void readPackageItems(ByteReader& in, std::vector<PackageItem>& items) {
    ReadIo io(in);
    io.list(items);
}

void writeEvent(ByteWriter& out, PendingEvent const& event) { writeRecord(out, event); }

void readEvents(ByteReader& in, std::vector<PendingEvent>& events) {
    ReadIo io(in);
    io.list(events);
}

// Leaves out turn_empire, which readBattles expects after each record.
void writeBattle(ByteWriter& out, BattleRecord const& battle) { writeRecord(out, battle); }

void readBattles(ByteReader& in, std::vector<BattleRecord>& battles) {
    ReadIo io(in);
    battleEntries(io, battles);
}

}  // namespace vastrel::game
