// "SystemTypes.txt": what a star system of each type holds. The stellar
// ability types it names are checked once every file is read.

#include "core/format.h"
#include "datafile/names.h"
#include "game/names/model_names.h"
#include "ruleset/detail/loader.h"

#include <algorithm>

namespace vastrel::ruleset::detail {
namespace {

game::SystemTypeObject readObject(datafile::RecordReader& reader, std::int64_t number) {
    auto text = [&](std::string_view pattern, bool optional) {
        return reader.text(datafile::numberedFieldName(pattern, number), optional);
    };
    game::SystemTypeObject object;
    object.physicalType = text("Obj {} Physical Type", false);
    object.position = text("Obj {} Position", false);
    object.stellarAbilityType = text("Obj {} Stellar Abil Type", true);
    object.size = text("Obj {} Size", true);
    object.age = text("Obj {} Age", true);
    object.color = text("Obj {} Color", true);
    object.luminosity = text("Obj {} Luminosity", true);
    object.atmosphere = text("Obj {} Atmosphere", true);
    object.composition = text("Obj {} Composition", true);
    return object;
}

// A system keeps its type's physical type as its own; a classic saved game
// or map has room for only the three known ones, and a system of any other
// comes back from one as "Normal", no longer matching its type.
void checkPhysicalType(datafile::RecordReader& reader, std::string const& physical) {
    if (physical.empty()) return;
    bool const known = std::any_of(game::kSystemPhysicalTypes.begin(), game::kSystemPhysicalTypes.end(),
                                   [&](std::string_view name) { return datafile::sameName(physical, name); });
    if (known) return;
    reader.warning(core::format("'System Physical Type' is '{}', not Normal, Nebulae or Black Hole: its systems "
                                "lose their type in the original's saved games and maps",
                                physical));
}

}  // namespace

void readSystemTypes(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.systemTypes.reserve(loader.ruleset.systemTypes.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::SystemType type;
        type.name = reader.text("Name", false);
        type.description = reader.text("Description", true);
        type.systemPhysicalType = reader.text("System Physical Type", true);
        checkPhysicalType(reader, type.systemPhysicalType);
        type.backgroundBitmap = reader.text("Background Bitmap", true);
        type.empiresCanStartIn = reader.flag("Empires Can Start In", true, false);
        type.maskBackgroundObjects = reader.flag("Mask Background Objs", true, false);
        type.nonTiledCenterPicture = reader.flag("Non-Tiled Center Pic", true, false);
        type.abilities = readRecordAbilities(loader, reader);
        type.warpPointStellarAbilityType = reader.text("WP Stellar Abil Type", true);
        std::int32_t const declared = reader.integer("Number of System Objs", false, 0);
        std::int64_t const count =
            boundedCount(reader, "Number of System Objs", declared,
                         {"Obj {} Physical Type", "Obj {} Position", "Obj {} Stellar Abil Type", "Obj {} Size",
                          "Obj {} Age", "Obj {} Color", "Obj {} Luminosity", "Obj {} Atmosphere",
                          "Obj {} Composition"});
        type.objects.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 1; i <= count; ++i) type.objects.push_back(readObject(reader, i));
        loader.ruleset.systemTypes.push_back(std::move(type));
    }
}

}  // namespace vastrel::ruleset::detail
