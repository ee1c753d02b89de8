#pragma once
// The galaxy record of the game state: the quadrant, its star systems and
// every space object. The same in every format from 7 to 12. Nothing here
// checks that ids, systems and sectors agree; the consistency check after
// decoding does.

#include "game/abilities/ability.h"
#include "game/codec/record_io.h"
#include "game/model/galaxy.h"

#include <cstdint>

namespace vastrel::game {

inline constexpr std::uint8_t kLargestObjectKind = kObjectComet;

template <class Io>
void describe(Io& io, Ability& r) {
    texts(io, r.name, r.description, r.value1, r.value2);
}

template <class Io>
void describe(Io& io, System& r) {
    io.u32(r.id);
    io.text(r.name);
    io.i32(r.x);
    io.i32(r.y);
    io.i32(r.type);
    io.text(r.physical_type);
    io.list(r.abilities);
    listOfRuns<4>(io, r.objects, [](auto& inner, ObjectId& id) { inner.u32(id); });
}

template <class Io>
void describe(Io& io, Object& r) {
    checkedRun<19>(io, [&](auto& run) {
        run.u32(r.id);
        run.i32(r.slot);
        run.enumeration(r.kind, kLargestObjectKind);
        run.u32(r.system);
        run.u8(r.sector.x);
        run.u8(r.sector.y);
        run.i32(r.sector_type);
    });
    io.text(r.name);
    io.list(r.abilities);
    texts(io, r.size, r.surface, r.atmosphere);
    fixedRun<20>(io, [&](auto& run) {
        run.f64(r.conditions);
        run.i32(r.minerals);
        run.i32(r.organics);
        run.i32(r.radioactives);
    });
    texts(io, r.star_age, r.star_color, r.star_luminosity);
    io.u32(r.destination);
}

template <class Io>
void describe(Io& io, Galaxy& r) {
    io.i32(r.width);
    io.i32(r.height);
    io.text(r.quadrant_type);
    io.list(r.systems);
    io.list(r.objects);
}

void writeGalaxy(ByteWriter& out, Galaxy const& galaxy);
void writeSystem(ByteWriter& out, System const& system);
void writeObject(ByteWriter& out, Object const& object);
void readGalaxy(ByteReader& in, Galaxy& galaxy);
void readSystem(ByteReader& in, System& system);
void readObject(ByteReader& in, Object& object);

}  // namespace vastrel::game
