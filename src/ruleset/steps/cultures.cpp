// "Cultures.txt": the percentage points by which a culture shifts its
// races' figures.

#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

// Turns each record into a game::Culture and appends it to the rule set in file order, after any
// cultures already there. The name and all ten figures are required fields and only the
// description may be missing. The fallback for a figure is 0, which as a shift means no change.
// Ranges and repeated names are not checked at this step, and no record is skipped.
void readCultures(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.cultures.reserve(loader.ruleset.cultures.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Culture culture;
        culture.name = reader.text("Name", false);
        culture.description = reader.text("Description", true);
        culture.production = reader.integer("Production", false, 0);
        culture.research = reader.integer("Research", false, 0);
        culture.intelligence = reader.integer("Intelligence", false, 0);
        culture.trade = reader.integer("Trade", false, 0);
        culture.spaceCombat = reader.integer("Space Combat", false, 0);
        culture.groundCombat = reader.integer("Ground Combat", false, 0);
        culture.happiness = reader.integer("Happiness", false, 0);
        culture.maintenance = reader.integer("Maintenance", false, 0);
        culture.spaceYardRate = reader.integer("SY Rate", false, 0);
        culture.repair = reader.integer("Repair", false, 0);
        loader.ruleset.cultures.push_back(std::move(culture));
    }
}

}  // namespace vastrel::ruleset::detail
