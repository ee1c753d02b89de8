// "Facility.txt": the buildings of a colony.

#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

// Builds a game::Facility from each record and appends it to those already loaded. The name and
// the three costs are required, and the costs are read as 64-bit numbers. Unlike a component's,
// the "Restrictions" text is kept as written and not turned into a count. Tech requirements and
// abilities come from helpers shared with the component step, which need the loader as well as the
// reader.
void readFacilities(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.facilities.reserve(loader.ruleset.facilities.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Facility facility;
        facility.name = reader.text("Name", false);
        facility.description = reader.text("Description", true);
        facility.group = reader.text("Facility Group", true);
        facility.family = reader.integer("Facility Family", true, 0);
        facility.romanNumeral = reader.integer("Roman Numeral", true, 0);
        facility.restrictions = reader.text("Restrictions", true);
        facility.picture = reader.integer("Pic Num", true, 0);
        facility.costMinerals = reader.integer64("Cost Minerals", false, 0);
        facility.costOrganics = reader.integer64("Cost Organics", false, 0);
        facility.costRadioactives = reader.integer64("Cost Radioactives", false, 0);
        facility.requirements = readTechRequirements(loader, reader);
        facility.abilities = readRecordAbilities(loader, reader);
        loader.ruleset.facilities.push_back(std::move(facility));
    }
}

}  // namespace vastrel::ruleset::detail
