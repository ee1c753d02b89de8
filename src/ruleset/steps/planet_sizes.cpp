// "PlanetSize.txt": the colony limits of each size of planet and asteroid
// field.

#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

// Builds a game::PlanetSize from each record and appends it to the sizes already loaded. The name,
// physical type, stellar size and the three ordinary limits are required, while the rest is
// optional. A domed limit that is left out falls back to 0 and not to the ordinary limit, so a
// data file has to state it to allow anything under domes. "Constructed" falls back to false.
void readPlanetSizes(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.planetSizes.reserve(loader.ruleset.planetSizes.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::PlanetSize size;
        size.name = reader.text("Name", false);
        size.physicalType = reader.text("Physical Type", false);
        size.stellarSize = reader.text("Stellar Size", false);
        size.maxFacilities = reader.integer("Max Facilities", false, 0);
        size.maxPopulation = reader.integer("Max Population", false, 0);
        size.maxCargoSpaces = reader.integer("Max Cargo Spaces", false, 0);
        size.maxFacilitiesDomed = reader.integer("Max Facilities Domed", true, 0);
        size.maxPopulationDomed = reader.integer("Max Population Domed", true, 0);
        size.maxCargoSpacesDomed = reader.integer("Max Cargo Spaces Domed", true, 0);
        size.constructed = reader.flag("Constructed", true, false);
        size.specialAbilityId = reader.integer("Special Ability ID", true, 0);
        loader.ruleset.planetSizes.push_back(std::move(size));
    }
}

}  // namespace vastrel::ruleset::detail
