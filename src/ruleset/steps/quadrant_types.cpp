// "QuadrantTypes.txt": how systems are spread over a quadrant and how likely
// each system type is. The system types are named; the names are resolved
// to positions by the closing checks, once every file is read.

#include "datafile/names.h"
#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

void readQuadrantTypes(Loader& loader, datafile::DataFile const& file) {
    std::vector<game::QuadrantType>& quadrants = loader.ruleset.quadrantTypes;
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::QuadrantType quadrant;
        quadrant.name = reader.text("Name", false);
        quadrant.description = reader.text("Description", true);
        quadrant.minDistanceBetweenSystems = reader.integer("Min Dist Between Systems", true, 0);
        quadrant.systemPlacement = reader.text("System Placement", false);
        quadrant.maxWarpPointsPerSystem = reader.integer("Max Warp Points per Sys", true, 0);
        quadrant.minAngleBetweenWarpPoints = reader.integer("Min Angle Between WP", true, 0);
        std::int32_t const declared = reader.integer("Number of System Types", false, 0);
        std::int64_t const count =
            boundedCount(reader, "Number of System Types", declared, {"Type {} Name", "Type {} Chance"});
        quadrant.entries.reserve(static_cast<std::size_t>(count));
        std::string const origin = count > 0 ? reader.origin() : std::string();
        for (std::int64_t i = 1; i <= count; ++i) {
            std::string name = reader.text(datafile::numberedFieldName("Type {} Name", i), false);
            std::int32_t const chance = reader.integer(datafile::numberedFieldName("Type {} Chance", i), false, 0);
            loader.pendingSystemTypes.push_back({quadrants.size(), quadrant.entries.size(), std::move(name), origin});
            quadrant.entries.push_back({-1, chance});
        }
        quadrants.push_back(std::move(quadrant));
    }
}

}  // namespace vastrel::ruleset::detail
