/*
 * Writes one classic design as a fixed run of fields, so the order of the calls is the file layout
 * and moving one shifts what follows. The template name depends on the writer's version, and the
 * parts go through the shared counted-list helper.
 */
#include "classicfile/list_writers.h"
#include "classicfile/record_writers.h"

namespace vastrel::classicfile {

void writeDesign(ClassicWriter& writer, ClassicDesign const& design) {
    writer.writeWord(design.id);
    writer.writeByte(design.owner);
    writer.writeWord(design.hull);
    writer.writeText(design.design_type);
    // A version below 1.62 goes straight from design type to name.
    if (writer.versionAtLeast("1.62")) writer.writeText(design.template_name);
    writer.writeText(design.name);
    writer.writeInteger(design.date_created);
    writer.writeBoolean(design.obsolete);
    writer.writeBoolean(design.built);
    writer.writeByte(design.speed);
    for (std::int32_t cost : design.cost) writer.writeInteger(cost);
    // As empireFromClassic reads them, components count from 1 and mount 0 means none.
    writeCountedList(writer, design.parts, CountWidth::word, "part", [&](ClassicDesignPart const& part) {
        writer.writeWord(part.component);
        writer.writeByte(part.mount);
    });
    writer.writeWord(design.strategy);
    writer.writeWord(design.type_code);
    for (std::int32_t seen : design.last_seen) writer.writeInteger(seen);
    writeAbilities(writer, design.abilities);
    writer.writeInteger(design.built_count);
    writer.writeInteger(design.lost);
    writer.writeInteger(design.scrapped);
    writer.writeInteger(design.tonnage_destroyed);
    writer.writeBoolean(design.changed);
}

}  // namespace vastrel::classicfile
