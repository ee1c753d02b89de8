/*
 * Gives the command and network codecs plain functions over the templated record descriptions. The
 * write and read functions of a type go through the same description, so a field changed there
 * changes both directions at once. The format version comes from the writer or reader passed in.
 */
#include "game/codec/cargo_orders.h"

namespace vastrel::game {

namespace {

// Generic in both parameters, so one lambda serves each element type here, writing and reading
// alike.
auto const kListOf = [](auto& io, auto& values) { io.list(values); };
// Entries are bare string pairs, so modData spells out the element layout instead of a plain list
// call.
auto const kModData = [](auto& io, ModData& entries) { modData(io, entries); };

}  // namespace

void writePopulation(ByteWriter& out, PopulationGroups const& groups) {
    writeWith(out, groups, kListOf);
}
void readPopulation(ByteReader& in, PopulationGroups& groups) {
    readWith(in, groups, kListOf);
}
void writeUnitStacks(ByteWriter& out, UnitStacks const& stacks) {
    writeWith(out, stacks, kListOf);
}
void readUnitStacks(ByteReader& in, UnitStacks& stacks) { readWith(in, stacks, kListOf); }
void writeCargo(ByteWriter& out, Cargo const& cargo) { writeRecord(out, cargo); }
void readCargo(ByteReader& in, Cargo& cargo) { readRecord(in, cargo); }
// Size follows the version: 1 byte of kind plus a 24-byte run gives 25 in format 9, and planet
// size and cargo kind make it 27 from 10.
void writeOrder(ByteWriter& out, Order const& order) { writeRecord(out, order); }
void readOrder(ByteReader& in, Order& order) { readRecord(in, order); }
void writeOrders(ByteWriter& out, OrderList const& orders) { writeWith(out, orders, kListOf); }
void readOrders(ByteReader& in, OrderList& orders) { readWith(in, orders, kListOf); }
// No count goes in front, so readQueueItems cannot take this output back.
void writeQueueItem(ByteWriter& out, QueueItem const& item) { writeRecord(out, item); }
void writeQueueItems(ByteWriter& out, std::vector<QueueItem> const& items) {
    writeWith(out, items, kListOf);
}
void readQueueItems(ByteReader& in, std::vector<QueueItem>& items) { readWith(in, items, kListOf); }
void writeQueue(ByteWriter& out, ConstructionQueue const& queue) { writeRecord(out, queue); }
void readQueue(ByteReader& in, ConstructionQueue& queue) { readRecord(in, queue); }
void writeDestroyedFacilities(ByteWriter& out, std::vector<DestroyedFacility> const& facilities) {
    writeWith(out, facilities, kListOf);
}
void readDestroyedFacilities(ByteReader& in, std::vector<DestroyedFacility>& facilities) {
    readWith(in, facilities, kListOf);
}
void writeModData(ByteWriter& out, ModData const& entries) { writeWith(out, entries, kModData); }
void readModData(ByteReader& in, ModData& entries) { readWith(in, entries, kModData); }

}  // namespace vastrel::game
