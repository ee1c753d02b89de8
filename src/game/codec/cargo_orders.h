#pragma once
// Records that colonies, vehicles and empires share: people and units held
// as cargo, order lists, construction queues, counts of destroyed facilities
// and the data rules mods keep on things. The command codec carries orders
// and queue items with the same descriptions at its own version.

#include "game/model/cargo.h"
#include "game/codec/record_io.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/location.h"
#include "game/model/mod_data.h"
#include "game/model/orders.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kLargestOrderKind = 29;
inline constexpr std::uint8_t kLargestCargoKind = 7;

// A sector of a system, six bytes; shared by almost every record, so it is
// described here at the bottom of the record files.
inline constexpr std::size_t kLocationBytes = 6;
template <>
inline constexpr std::size_t kWholeRunBytes<Location> = kLocationBytes;
template <class Io>
void describe(Io& io, Location& r) {
    fixedRun<kLocationBytes>(io, [&](auto& run) {
        run.u32(r.system);
        run.u8(r.sector.x);
        run.u8(r.sector.y);
    });
}

template <>
inline constexpr std::size_t kWholeRunBytes<PopulationGroup> = 12;
template <class Io>
void describe(Io& io, PopulationGroup& r) {
    fixedRun<kWholeRunBytes<PopulationGroup>>(io, [&](auto& run) {
        run.u32(r.race);
        run.i64(r.amount);
    });
}

template <>
inline constexpr std::size_t kWholeRunBytes<UnitStack> = 8;
template <class Io>
void describe(Io& io, UnitStack& r) {
    fixedRun<kWholeRunBytes<UnitStack>>(io, [&](auto& run) {
        run.u32(r.design);
        run.i32(r.count);
    });
}

// Inlined where a vehicle or colony is read: two lists, mostly empty.
template <class Io>
[[gnu::always_inline]] inline void describe(Io& io, Cargo& r) {
    io.list(r.population);
    io.list(r.units);
}

// 25 bytes in formats 7 to 9, 27 from format 10 (kOrderBytes). The
// resource bytes and the planet size are carried as they are; the command
// checks judge them.
inline constexpr std::size_t kOrderBytesBefore10 = 25;
inline constexpr std::size_t kOrderBytes = 27;
template <class Io>
void describe(Io& io, Order& r) {
    io.enumeration(r.kind, kLargestOrderKind);
    fixedRun<kLocationBytes + 18>(io, [&](auto& run) {
        run.record(r.location);
        run.u32(r.object);
        run.u32(r.vehicle);
        run.u32(r.design);
        run.i32(r.amount);
        run.u8(r.from_resource);
        run.u8(r.to_resource);
    });
    if (io.since(10)) {
        io.u8(r.planet_size);
        io.enumeration(r.cargo, kLargestCargoKind);
    }
}

// The list alone; its owner writes repeat_orders right behind it and the
// repeat position at the end of its own record. Inlined where the owner is
// read, so that an empty list costs no call.
template <class Io>
[[gnu::always_inline]] inline void orderList(Io& io, OrderList& orders) {
    auto const order = [](auto& inner, Order& each) { describe(inner, each); };
    if (io.since(10)) {
        listOfCheckedRuns<kOrderBytes>(io, orders, order);
    } else {
        listOfCheckedRuns<kOrderBytesBefore10>(io, orders, order);
    }
}

// 37 bytes. The kind is taken as it stands.
template <>
inline constexpr std::size_t kWholeRunBytes<QueueItem> = 37;
template <class Io>
void describe(Io& io, QueueItem& r) {
    fixedRun<kWholeRunBytes<QueueItem>>(io, [&](auto& run) {
        run.u8(r.kind);
        run.u32(r.design);
        run.i32(r.facility);
        run.i32(r.count);
        run.resources(r.spent);
    });
}

// Inlined where a vehicle or colony is read: most queues are empty.
template <class Io>
[[gnu::always_inline]] inline void describe(Io& io, ConstructionQueue& r) {
    io.list(r.items);
    checkedRun<15>(io, [&](auto& run) {
        run.boolean(r.on_hold);
        run.boolean(r.repeat);
        run.boolean(r.emergency);
        run.i32(r.emergency_turns);
        run.i32(r.slow_turns);
        run.i32(r.auto_waypoint);
    });
}

template <>
inline constexpr std::size_t kWholeRunBytes<DestroyedFacility> = 8;
template <class Io>
void describe(Io& io, DestroyedFacility& r) {
    fixedRun<kWholeRunBytes<DestroyedFacility>>(io, [&](auto& run) {
        run.u32(r.facility);
        run.i32(r.count);
    });
}

// One (mod id, JSON text) entry per rules mod. Inlined where the owner is
// read, so that an empty list costs no call.
template <class Io>
[[gnu::always_inline]] inline void modData(Io& io, ModData& entries) {
    if constexpr (requires { io.listOfTextPairs(entries); }) {
        io.listOfTextPairs(entries);
    } else {
        io.list(entries, [](Io& inner, std::pair<std::string, std::string>& entry) {
            inner.text(entry.first);
            inner.text(entry.second);
        });
    }
}

// --- Named entry points, for the command and network codecs. ---

void writePopulation(ByteWriter& out, PopulationGroups const& groups);
void readPopulation(ByteReader& in, PopulationGroups& groups);
void writeUnitStacks(ByteWriter& out, UnitStacks const& stacks);
void readUnitStacks(ByteReader& in, UnitStacks& stacks);
void writeCargo(ByteWriter& out, Cargo const& cargo);
void readCargo(ByteReader& in, Cargo& cargo);
void writeOrder(ByteWriter& out, Order const& order);
void readOrder(ByteReader& in, Order& order);
void writeOrders(ByteWriter& out, OrderList const& orders);
void readOrders(ByteReader& in, OrderList& orders);
void writeQueueItem(ByteWriter& out, QueueItem const& item);
// A whole list of items: count, then each item.
void writeQueueItems(ByteWriter& out, std::vector<QueueItem> const& items);
void readQueueItems(ByteReader& in, std::vector<QueueItem>& items);
void writeQueue(ByteWriter& out, ConstructionQueue const& queue);
void readQueue(ByteReader& in, ConstructionQueue& queue);
void writeDestroyedFacilities(ByteWriter& out, std::vector<DestroyedFacility> const& facilities);
void readDestroyedFacilities(ByteReader& in, std::vector<DestroyedFacility>& facilities);
void writeModData(ByteWriter& out, ModData const& entries);
void readModData(ByteReader& in, ModData& entries);

}  // namespace vastrel::game
