/*
 * Appends one space object or colony to a ClassicWriter as a plain run of fields, so the order of
 * the calls is the format itself. writeObject puts out the head all objects share, then picks the
 * body by object class; a planet goes on into writeColony and a ship into writeQueue when its flag
 * is set. No function returns a status: a failure is recorded in the writer, where the caller has
 * to look for it. A change of order here needs the same change in the matching readers.
 */
#include "classicfile/list_writers.h"
#include "classicfile/record_writers.h"

namespace vastrel::classicfile {

namespace {

// Shared by stars, planets, warp points, storms and comets. Ships write their abilities
// themselves, since theirs come after the day accumulator and no sector type follows.
void writeStellarStart(ClassicWriter& writer, ClassicObject const& object) {
    writeAbilities(writer, object.abilities);
    writer.writeWord(object.sector_type);
}

void writePlanet(ClassicWriter& writer, ClassicObject const& object) {
    writeStellarStart(writer, object);
    writer.writeBoolean(object.changed);
    writer.writeText(object.name);
    writer.writeReal(object.conditions);
    // No count goes before the values, so a reader has to know their number.
    for (std::int32_t value : object.values) writer.writeInteger(value);
    writer.writeBoolean(object.colony_follows);
    // The flag decides, not the pointer: when it is clear the record ends here, even if a colony
    // is held.
    if (!object.colony_follows) return;
    if (ClassicColony const* colony = object.colony.get()) {
        writeColony(writer, *colony);
    } else {
        // The flag is already written, so a colony has to follow. With none held, a default one
        // fills its place and keeps the fields after it where a reader expects them.
        writeColony(writer, ClassicColony{});
    }
}

void writeShip(ClassicWriter& writer, ClassicObject const& object) {
    writer.writeReal(object.day_accumulator);
    writeAbilities(writer, object.abilities);
    writer.writeWord(object.design);
    writer.writeByte(object.owner);
    writer.writeByte(object.heading);
    writer.writeByte(object.movement);
    writer.writeByte(object.maximum_movement);
    writer.writeInteger(object.supply);
    writer.writeByte(object.status);
    writeExperience(writer, object.experience);
    writer.writeBoolean(object.changed);
    writer.writeBoolean(object.cloaked);
    writer.writeText(object.name);
    writer.writeWord(object.fleet);
    writer.writeBoolean(object.minister);
    writeOrderList(writer, object.orders);
    {
        ContextScope cargo(writer, "cargo");
        writeCargo(writer, object.cargo);
    }
    writeMemberSet(writer, object.destroyed_parts, "destroyed parts");
    writer.writeBoolean(object.queue_follows);
    if (!object.queue_follows) return;
    // No context of its own: a failure of a ship's queue names the ship.
    if (ClassicQueue const* queue = object.queue.get()) {
        writeQueue(writer, *queue);
    } else {
        // As with a planet's colony, a set flag always gets a whole record behind it.
        writeQueue(writer, ClassicQueue{});
    }
}

// These records carry no movement, supply, name or fleet, and their orders come before the
// minister flag, while writeUnitGroup puts the orders last.
void writeUnitField(ClassicWriter& writer, ClassicObject const& object) {
    writer.writeByte(object.owner);
    writer.writeBoolean(object.changed);
    writeUnitStacks(writer, object.units, "unit");
    writeOrderList(writer, object.orders);
    writer.writeBoolean(object.minister);
    writer.writeBoolean(object.cloaked);
}

void writeUnitGroup(ClassicWriter& writer, ClassicObject const& object, bool withName) {
    writer.writeReal(object.day_accumulator);
    writer.writeByte(object.movement);
    writer.writeByte(object.maximum_movement);
    writer.writeInteger(object.supply);
    writer.writeByte(object.heading);
    writer.writeByte(object.owner);
    writer.writeBoolean(object.changed);
    if (withName) writer.writeText(object.name);
    writer.writeWord(object.fleet);
    writer.writeBoolean(object.minister);
    writeUnitStacks(writer, object.units, "unit");
    writeOrderList(writer, object.orders);
}

}  // namespace

void writeObject(ClassicWriter& writer, ClassicObject const& object) {
    writer.writeByte(object.object_class);
    // The class byte is already out when this check fails, so the bytes written are not a whole
    // record. Without the check, class 0 or a number above kClassDroneGroup would reach the
    // default case and be written as a unit group.
    if (object.object_class == 0 || object.object_class > kClassDroneGroup) {
        writer.fail(core::format("unknown object class {}", object.object_class));
        return;
    }
    writer.writeByte(object.record_class);
    writer.writeWord(object.id);
    writer.writeByte(object.system);
    writer.writeByte(object.sector);
    switch (object.object_class) {
    case kClassStar:
        writeStellarStart(writer, object);
        writer.writeText(object.name);
        break;
    case kClassWarpPoint:
        writeStellarStart(writer, object);
        writer.writeByte(object.destination_system);
        writer.writeByte(object.destination_sector);
        break;
    case kClassStorm:
    case kClassComet:
        writeStellarStart(writer, object);
        break;
    case kClassPlanet:
        writePlanet(writer, object);
        break;
    case kClassShip:
        writeShip(writer, object);
        break;
    case kClassMineField:
    case kClassSatelliteGroup:
        writeUnitField(writer, object);
        break;
    case kClassFighterGroup:
        writeUnitGroup(writer, object, false);
        break;
    default:
        // Takes the classes up to kClassDroneGroup that have no case above. Their name is a field
        // only from version "1.51"; an older target gets the same record without it.
        writeUnitGroup(writer, object, writer.versionAtLeast("1.51"));
        break;
    }
}

void writeColony(ClassicWriter& writer, ClassicColony const& colony) {
    ContextScope scope(writer, "colony");
    writer.writeByte(colony.owner);
    writer.writeText(colony.colony_type);
    writePopulation(writer, colony.population);
    writer.writeByte(colony.anger);
    writer.writeByte(colony.plague);
    writer.writeBoolean(colony.cloaked);
    writer.writeByte(colony.atmosphere_counter);
    {
        ContextScope cargo(writer, "cargo");
        writeCargo(writer, colony.cargo);
    }
    writeCountedList(writer, colony.facilities, CountWidth::word, "facility", [&](ClassicFacility const& facility) {
        writer.writeWord(facility.facility);
        writer.writeByte(facility.count);
        writer.writeByte(facility.destroyed);
    });
    {
        // A colony's queue has no flag before it, unlike a ship's, and is written even when
        // nothing is being built.
        ContextScope queue(writer, "queue");
        writeQueue(writer, colony.queue);
    }
    writeUnitStacks(writer, colony.landed_troops, "landed troops");
    writer.writeByte(colony.invader);
    writer.writeWord(colony.militia);
    writeOrderList(writer, colony.orders);
    writer.writeBoolean(colony.capital);
    writer.writeBoolean(colony.minister);
}

}  // namespace vastrel::classicfile
