/*
 * Applies the colony layouts to the byte writer and reader; readColonies passes no object count,
 * leaving colonySlots its default limit.
 */
#include "game/codec/colonies.h"

namespace vastrel::game {

void writeColony(ByteWriter& out, Colony const& colony) { writeRecord(out, colony); }

void readColony(ByteReader& in, Colony& colony) { readRecord(in, colony); }

void readColonies(ByteReader& in, std::vector<std::optional<Colony>>& slots) {
    ReadIo io(in);
    colonySlots(io, slots);
}

}  // namespace vastrel::game
