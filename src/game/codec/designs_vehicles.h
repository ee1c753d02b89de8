#pragma once
// The designs, vehicles and fleets sections of a game state, each a list of
// records. That ids equal positions or ascend, and that they name existing
// records, is for the consistency check to judge. Layouts are described once
// (see record_io.h).

#include "game/codec/cargo_orders.h"
#include "game/codec/record_io.h"
#include "game/codec/shared_records.h"
#include "game/model/design.h"
#include "game/model/fleet.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

// 8 bytes; no mount is -1.
template <>
inline constexpr std::size_t kWholeRunBytes<DesignEntry> = 8;
template <class Io>
void describe(Io& io, DesignEntry& r) {
    fixedRun<kWholeRunBytes<DesignEntry>>(io, [&](auto& run) {
        run.u32(r.component);
        run.i32(r.mount);
    });
}

// The wire order differs from the order in memory: retrofitted, built, lost
// and the tonnage come before the template name.
template <class Io>
void describe(Io& io, Design& r) {
    io.u32(r.id);
    io.u32(r.owner);
    texts(io, r.name, r.design_type);
    io.i32(r.hull);
    io.list(r.entries);
    checkedRun<26>(io, [&](auto& run) {
        run.i32(r.strategy);
        run.boolean(r.obsolete);
        run.i32(r.created_turn);
        run.boolean(r.retrofitted);
        run.i32(r.built);
        run.i32(r.lost);
        run.i64(r.enemy_tonnage_destroyed);
    });
    io.text(r.template_name);
    checkedRun<5>(io, [&](auto& run) {
        run.boolean(r.ever_built);
        run.i32(r.scrapped);
    });
    if (io.since(9)) io.text(r.picture);
}

// Status and heading are carried as they stand. Format 9 adds the mod data
// and format 10 the repeat position, which comes last although it belongs
// with the orders.
// Vehicles are most of a game state, so their fixed-width fields are read
// in runs.
template <class Io>
void describe(Io& io, Vehicle& r) {
    fixedRun<16>(io, [&](auto& run) {
        run.u32(r.id);
        run.i32(r.slot);
        run.u32(r.owner);
        run.u32(r.design);
    });
    io.text(r.name);
    fixedRun<kLocationBytes + 4>(io, [&](auto& run) {
        run.record(r.location);
        run.i32(r.count);
    });
    io.list(r.stacks);
    listOfRuns<4>(io, r.component_damage, [](auto& inner, std::int32_t& damage) { inner.i32(damage); });
    fixedRun<12>(io, [&](auto& run) {
        run.i64(r.supply);
        run.i32(r.movement);
    });
    orderList(io, r.orders);
    checkedRun<5>(io, [&](auto& run) {
        run.boolean(r.repeat_orders);
        run.u32(r.fleet);
    });
    io.record(r.cargo);
    checkedRun<10>(io, [&](auto& run) {
        run.i32(r.experience);
        run.i32(r.experience_tenths);
        run.u8(r.status);
        run.boolean(r.minister);
    });
    io.record(r.queue);
    fixedRun<16 + kLocationBytes + 1 + 4>(io, [&](auto& run) {
        run.i32(r.built_turn);
        run.i32(r.immobile_until);
        run.record(r.previous_location);
        run.i32(r.step_turn);
        run.u8(r.facing);
        run.u64(r.arrival_serial);
    });
    if (io.since(9)) modData(io, r.mod_data);
    if (io.since(10)) io.u16(r.repeat_position);
}

// 43 bytes with an empty name and no members, in every format.
template <class Io>
void describe(Io& io, Fleet& r) {
    io.u32(r.id);
    io.u32(r.owner);
    io.text(r.name);
    idList(io, r.members);
    checkedRun<4 + kLocationBytes + 17>(io, [&](auto& run) {
        run.u32(r.chosen_leader);
        run.record(r.location);
        run.i32(r.formation);
        run.i32(r.strategy);
        run.i32(r.experience);
        run.i32(r.experience_tenths);
        run.boolean(r.minister);
    });
}

// The command that creates a design carries one in the same form.
void writeDesign(ByteWriter& out, Design const& design);
void readDesign(ByteReader& in, Design& design);
void writeVehicle(ByteWriter& out, Vehicle const& vehicle);
void readVehicle(ByteReader& in, Vehicle& vehicle);
void writeFleet(ByteWriter& out, Fleet const& fleet);
void readFleet(ByteReader& in, Fleet& fleet);

}  // namespace vastrel::game
