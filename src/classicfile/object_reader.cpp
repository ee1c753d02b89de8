/*
 * Fills object, colony and design records from a ClassicReader, one field after another.
 * readObject takes the class byte and the head all objects share, then hands over to the layout of
 * that class; a planet may go on into readColony and a ship into a queue. The order of the reads
 * is the file's layout, so a field moved, added or dropped shifts everything after it. Where the
 * layout depends on the file's version, the reader is asked before the field is read.
 */
#include "classicfile/record_readers.h"

namespace vastrel::classicfile {

namespace {

// The common start of stars, warp points, storms, comets and planets; what is special to a class
// follows it.
void readStellarStart(ClassicReader& reader, ClassicObject& o) {
    readAbilities(reader, o.abilities);
    o.sector_type = reader.readWord();
}

void readPlanet(ClassicReader& reader, ClassicObject& o) {
    readStellarStart(reader, o);
    o.changed = reader.readBoolean();
    o.name = reader.readText();
    o.conditions = reader.readReal();
    // In the order minerals, organics, radioactives, as mapFromClassic takes them.
    for (std::int32_t& value : o.values) value = reader.readInteger();
    o.colony_follows = reader.readBoolean();
    // The colony's size is charged before the colony is made. If the charge is refused,
    // colony_follows stays true though no colony was read, so the flag alone does not prove there
    // is one.
    if (o.colony_follows && reader.charge(sizeof(ClassicColony))) readColony(reader, o.colony.make());
}

void readShip(ClassicReader& reader, ClassicObject& o) {
    o.day_accumulator = reader.readReal();
    readAbilities(reader, o.abilities);
    o.design = reader.readWord();
    o.owner = reader.readByte();
    o.heading = reader.readByte();
    o.movement = reader.readByte();
    o.maximum_movement = reader.readByte();
    o.supply = reader.readInteger();
    o.status = reader.readByte();
    // Has its own reader because the size depends on the version: a real from "1.46", a single
    // byte before.
    o.experience = readExperience(reader);
    o.changed = reader.readBoolean();
    o.cloaked = reader.readBoolean();
    o.name = reader.readText();
    o.fleet = reader.readWord();
    o.minister = reader.readBoolean();
    readOrderList(reader, o.orders);
    {
        // The block ends the cargo context before the destroyed parts are read, so that a failure
        // there is not placed in the cargo.
        ReadContext cargo(reader, "cargo");
        readCargo(reader, o.cargo);
    }
    readMemberSet(reader, o.destroyed_parts);
    o.queue_follows = reader.readBoolean();
    if (o.queue_follows && reader.charge(sizeof(ClassicQueue))) readQueue(reader, o.queue.make());
}

// Mine fields and satellite groups have no movement, supply or fleet, and their minister and cloak
// flags come after the orders, unlike in readUnitGroup.
void readUnitField(ClassicReader& reader, ClassicObject& o) {
    o.owner = reader.readByte();
    o.changed = reader.readBoolean();
    readUnitStacks(reader, o.units, "unit");
    readOrderList(reader, o.orders);
    o.minister = reader.readBoolean();
    o.cloaked = reader.readBoolean();
}

// The name sits in the middle of the record, so a wrong `withName` would have the fleet and all
// after it read from the wrong bytes. Fighter groups never have one; drone groups have one from
// "1.51".
void readUnitGroup(ClassicReader& reader, ClassicObject& o, bool withName) {
    o.day_accumulator = reader.readReal();
    o.movement = reader.readByte();
    o.maximum_movement = reader.readByte();
    o.supply = reader.readInteger();
    o.heading = reader.readByte();
    o.owner = reader.readByte();
    o.changed = reader.readBoolean();
    if (withName) o.name = reader.readText();
    o.fleet = reader.readWord();
    o.minister = reader.readBoolean();
    readUnitStacks(reader, o.units, "unit");
    readOrderList(reader, o.orders);
}

}  // namespace

void readObject(ClassicReader& reader, ClassicObject& o) {
    o.object_class = reader.readByte();
    // Stops here so that a class byte that could not be read is not judged as a class number.
    if (!reader.ok()) return;
    // The switch below relies on this range: its default reads any class without a case as a drone
    // group.
    if (o.object_class == 0 || o.object_class > kClassDroneGroup) {
        reader.fail(core::format("unknown object class {}", o.object_class));
        return;
    }
    o.record_class = reader.readByte();
    o.id = reader.readWord();
    o.system = reader.readByte();
    o.sector = reader.readByte();
    switch (o.object_class) {
    case kClassStar:
        readStellarStart(reader, o);
        o.name = reader.readText();
        break;
    case kClassWarpPoint:
        readStellarStart(reader, o);
        o.destination_system = reader.readByte();
        o.destination_sector = reader.readByte();
        break;
    case kClassStorm:
    case kClassComet:
        readStellarStart(reader, o);
        break;
    case kClassPlanet:
        readPlanet(reader, o);
        break;
    case kClassShip:
        readShip(reader, o);
        break;
    case kClassMineField:
    case kClassSatelliteGroup:
        readUnitField(reader, o);
        break;
    case kClassFighterGroup:
        readUnitGroup(reader, o, false);
        break;
    default:
        readUnitGroup(reader, o, reader.versionAtLeast("1.51"));
        break;
    }
}

void readColony(ClassicReader& reader, ClassicColony& c) {
    ReadContext scope(reader, "colony");
    c.owner = reader.readByte();
    c.colony_type = reader.readText();
    readPopulation(reader, c.population);
    c.anger = reader.readByte();
    c.plague = reader.readByte();
    c.cloaked = reader.readBoolean();
    c.atmosphere_counter = reader.readByte();
    {
        ReadContext cargo(reader, "cargo");
        readCargo(reader, c.cargo);
    }
    // The 4 is the size of one facility, a word and two bytes; it has to agree with the fields
    // read in the lambda. The 3 for design parts is likewise a word and a byte.
    readCountedList(reader, c.facilities, ReadCount::word, 4, "facility", [&](ClassicFacility& f) {
        f.facility = reader.readWord();
        f.count = reader.readByte();
        f.destroyed = reader.readByte();
    });
    {
        ReadContext queue(reader, "queue");
        readQueue(reader, c.queue);
    }
    readUnitStacks(reader, c.landed_troops, "landed troops");
    c.invader = reader.readByte();
    c.militia = reader.readWord();
    readOrderList(reader, c.orders);
    c.capital = reader.readBoolean();
    c.minister = reader.readBoolean();
}

void readDesign(ClassicReader& reader, ClassicDesign& d) {
    d.id = reader.readWord();
    d.owner = reader.readByte();
    d.hull = reader.readWord();
    d.design_type = reader.readText();
    // In older files the name directly follows the design type, and template_name keeps its
    // initial value.
    if (reader.versionAtLeast("1.62")) d.template_name = reader.readText();
    d.name = reader.readText();
    d.date_created = reader.readInteger();
    d.obsolete = reader.readBoolean();
    d.built = reader.readBoolean();
    d.speed = reader.readByte();
    // The array's length sets how many integers are read, here and for last_seen, so resizing
    // either array changes the layout.
    for (std::int32_t& cost : d.cost) cost = reader.readInteger();
    readCountedList(reader, d.parts, ReadCount::word, 3, "part", [&](ClassicDesignPart& p) {
        p.component = reader.readWord();
        p.mount = reader.readByte();
    });
    d.strategy = reader.readWord();
    d.type_code = reader.readWord();
    for (std::int32_t& seen : d.last_seen) seen = reader.readInteger();
    readAbilities(reader, d.abilities);
    d.built_count = reader.readInteger();
    d.lost = reader.readInteger();
    d.scrapped = reader.readInteger();
    d.tonnage_destroyed = reader.readInteger();
    d.changed = reader.readBoolean();
}

}  // namespace vastrel::classicfile
