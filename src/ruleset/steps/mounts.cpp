// "CompEnhancement.txt": the mounts, ways of fitting a component to a hull
// that scale its figures. Percentages default to 100 so that a mount which
// leaves a figure out leaves it unchanged.

#include "core/format.h"
#include "datafile/numbers.h"
#include "ruleset/detail/loader.h"

#include <limits>

namespace vastrel::ruleset::detail {
namespace {

constexpr std::int32_t kUnchanged = 100;

std::vector<std::int32_t> readFamilies(datafile::RecordReader& reader) {
    std::vector<std::int32_t> families;
    for (std::string const& piece : reader.list("Comp Family Requirement", ',', true)) {
        std::optional<std::int64_t> const number = datafile::parseInteger(piece);
        // A number beyond 32 bits names no family; it is refused rather than
        // cut down to some other family's number.
        if (number && *number >= std::numeric_limits<std::int32_t>::min() &&
            *number <= std::numeric_limits<std::int32_t>::max()) {
            families.push_back(static_cast<std::int32_t>(*number));
        } else {
            reader.error(core::format("'Comp Family Requirement' should list whole numbers, not '{}'", piece));
        }
    }
    return families;
}

}  // namespace

void readMounts(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.mounts.reserve(loader.ruleset.mounts.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Mount mount;
        mount.longName = reader.text("Long Name", false);
        mount.shortName = reader.text("Short Name", true);
        mount.description = reader.text("Description", true);
        mount.code = reader.text("Code", true);
        mount.costPercent = reader.integer("Cost Percent", true, kUnchanged);
        mount.tonnagePercent = reader.integer("Tonnage Percent", true, kUnchanged);
        mount.structurePercent = reader.integer("Tonnage Structure Percent", true, kUnchanged);
        mount.damagePercent = reader.integer("Damage Percent", true, kUnchanged);
        mount.supplyPercent = reader.integer("Supply Percent", true, kUnchanged);
        mount.shieldPercent = reader.integer("Shield Percent", true, kUnchanged);
        mount.rangeModifier = reader.integer("Range Modifier", true, 0);
        mount.toHitModifier = reader.integer("Weapon To Hit Modifier", true, 0);
        mount.minimumHullSize = reader.integer("Vehicle Size Minimum", true, 0);
        mount.maximumHullSize = reader.integer("Vehicle Size Maximum", true, 0);
        mount.families = readFamilies(reader);
        mount.weaponTypeRequirement = reader.text("Weapon Type Requirement", true);
        mount.vehicleType = reader.text("Vehicle Type", true);
        mount.requirements = readTechRequirements(loader, reader);
        loader.ruleset.mounts.push_back(std::move(mount));
    }
}

}  // namespace vastrel::ruleset::detail
