/*
 * Gives the shared record layouts plain, non-template functions, in pairs that write to a
 * ByteWriter and read from a ByteReader. Both halves of a pair run the same layout, so a field
 * changed there changes for both directions at once. Structs go through writeRecord() and
 * readRecord(), which use their describe(); lists and the waypoint array have none and pass one of
 * the lambdas below to writeWith() or readWith().
 */
#include "game/codec/shared_records.h"

namespace vastrel::game {

namespace {

// The list layouts are function templates and cannot be passed as arguments by name alone. A
// generic lambda is an object that can, and its auto parameter lets one lambda serve both writer
// and reader. The value is a non-const reference because reading fills it.
auto const kTextList = [](auto& io, std::vector<std::string>& texts) { textList(io, texts); };
auto const kU32List = [](auto& io, std::vector<std::int32_t>& numbers) { u32List(io, numbers); };
auto const kIdList = [](auto& io, std::vector<std::int32_t>& ids) { idList(io, ids); };
auto const kIdPairList = [](auto& io, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    idPairList(io, pairs);
};
// The array type alone fixes how many slots are read, so another kWaypointCount would shift all
// bytes that follow.
auto const kWaypoints = [](auto& io, std::array<WaypointSlot, kWaypointCount>& slots) { waypointSlots(io, slots); };
auto const kStrategies = [](auto& io, std::vector<OwnStrategy>& strategies) { io.list(strategies); };

}  // namespace

void writeStringList(ByteWriter& out, std::vector<std::string> const& texts) { writeWith(out, texts, kTextList); }
void readStringList(ByteReader& in, std::vector<std::string>& texts) { readWith(in, texts, kTextList); }
void writeU32List(ByteWriter& out, std::vector<std::int32_t> const& numbers) { writeWith(out, numbers, kU32List); }
void readU32List(ByteReader& in, std::vector<std::int32_t>& numbers) { readWith(in, numbers, kU32List); }
void writeIdList(ByteWriter& out, std::vector<std::int32_t> const& ids) { writeWith(out, ids, kIdList); }
void readIdList(ByteReader& in, std::vector<std::int32_t>& ids) { readWith(in, ids, kIdList); }
void writeIdPairList(ByteWriter& out, std::vector<std::pair<std::int32_t, std::int32_t>> const& pairs) {
    writeWith(out, pairs, kIdPairList);
}
void readIdPairList(ByteReader& in, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    readWith(in, pairs, kIdPairList);
}
void writeLocation(ByteWriter& out, Location const& location) { writeRecord(out, location); }
void readLocation(ByteReader& in, Location& location) { readRecord(in, location); }
// Takes 12 bytes in every format: four for the area and eight for the progress.
void writeResearchProject(ByteWriter& out, ResearchProject const& project) { writeRecord(out, project); }
void readResearchProject(ByteReader& in, ResearchProject& project) { readRecord(in, project); }
// Takes 32 bytes in every format: six numbers of four bytes, then eight for the progress.
void writeIntelProject(ByteWriter& out, IntelProjectOrder const& project) { writeRecord(out, project); }
void readIntelProject(ByteReader& in, IntelProjectOrder& project) { readRecord(in, project); }
void writeWaypoints(ByteWriter& out, std::array<WaypointSlot, kWaypointCount> const& slots) {
    writeWith(out, slots, kWaypoints);
}
void readWaypoints(ByteReader& in, std::array<WaypointSlot, kWaypointCount>& slots) {
    readWith(in, slots, kWaypoints);
}
void writeStrategies(ByteWriter& out, std::vector<OwnStrategy> const& strategies) {
    writeWith(out, strategies, kStrategies);
}
void readStrategies(ByteReader& in, std::vector<OwnStrategy>& strategies) { readWith(in, strategies, kStrategies); }
void writeQueueType(ByteWriter& out, QueueType const& type) { writeRecord(out, type); }
void readQueueType(ByteReader& in, QueueType& type) { readRecord(in, type); }
void writeTurnStats(ByteWriter& out, TurnStats const& stats) { writeRecord(out, stats); }
void readTurnStats(ByteReader& in, TurnStats& stats) { readRecord(in, stats); }
void writeRace(ByteWriter& out, Race const& race) { writeRecord(out, race); }
void readRace(ByteReader& in, Race& race) { readRecord(in, race); }
void writeComputerPlayer(ByteWriter& out, ComputerPlayer const& player) { writeRecord(out, player); }
void readComputerPlayer(ByteReader& in, ComputerPlayer& player) { readRecord(in, player); }
// The stream's format decides the length: at format 8 the fields from scenario_page on are
// skipped.
void writeInterfaceOptions(ByteWriter& out, InterfaceOptions const& options) { writeRecord(out, options); }
void readInterfaceOptions(ByteReader& in, InterfaceOptions& options) { readRecord(in, options); }

}  // namespace vastrel::game
