#pragma once
// The colonies section of a game state: one slot per space object, in object
// order, each empty or holding the colony on that object. Layouts are
// described once (see record_io.h).

#include "game/codec/cargo_orders.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/model/colony.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::game {

// 123 bytes with empty texts, lists, cargo and queue in format 7; format 8
// adds the destroyed facilities, 9 the mod data, 10 the repeat position.
template <class Io>
void describe(Io& io, Colony& r) {
    io.u32(r.planet);
    io.u32(r.owner);
    io.text(r.colony_type);
    io.list(r.population);
    io.i32(r.anger);
    u32List(io, r.facilities);
    io.record(r.cargo);
    io.record(r.queue);
    io.i32(r.plague_level);
    io.i32(r.atmosphere_turns);
    io.boolean(r.minister);
    io.boolean(r.homeworld);
    io.i32(r.founded_turn);
    io.i32(r.militia);
    io.u32(r.invader);
    io.list(r.landed_troops);
    orderList(io, r.orders);
    io.boolean(r.repeat_orders);
    io.boolean(r.cloaked);
    for (std::int32_t& level : r.cloak_levels) io.i32(level);
    for (std::int32_t& level : r.sensor_levels) io.i32(level);
    if (io.since(8)) io.list(r.destroyed_facilities);
    if (io.since(9)) modData(io, r.mod_data);
    if (io.since(10)) io.u16(r.repeat_position);
}

inline constexpr std::string_view kMoreSlotsThanObjects = "there are more colony slots than objects";

// The slot count, then per slot a presence flag and the colony when it is 1.
// Slot i belongs to the object with id i; that each colony sits on its slot's
// object is for the consistency check to judge. A slot takes one byte on the
// wire and a whole colony's room in memory, so a reader refuses more slots
// than `objects` before it makes room for them.
template <class Io>
void colonySlots(Io& io, std::vector<std::optional<Colony>>& slots,
                 std::size_t objects = std::numeric_limits<std::size_t>::max()) {
    io.listAtMost(slots, objects, kMoreSlotsThanObjects,
                  [](Io& inner, std::optional<Colony>& slot) { inner.optional(slot); });
}

void writeColony(ByteWriter& out, Colony const& colony);
void readColony(ByteReader& in, Colony& colony);
void readColonies(ByteReader& in, std::vector<std::optional<Colony>>& slots);

}  // namespace vastrel::game
