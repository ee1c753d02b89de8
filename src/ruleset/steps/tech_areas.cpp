// "TechArea.txt": the fields of research. Read in two passes because an
// area may require areas that the file defines further down: the first pass
// takes only the names, the name index is built, and the second reads the
// values with every area's position known.

#include "core/format.h"
#include "datafile/names.h"
#include "ruleset/detail/loader.h"

#include <string>
#include <unordered_set>

namespace vastrel::ruleset::detail {

void readTechAreas(Loader& loader, datafile::DataFile const& file) {
    std::vector<game::TechArea>& areas = loader.ruleset.techAreas;

    // Names met so far by key, so that a large file is checked in one pass.
    std::unordered_set<std::string> seen;
    seen.reserve(file.records.size());
    areas.reserve(file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::Field const* name = record.find("Name");
        if (name == nullptr) continue;
        if (!seen.insert(datafile::nameKey(name->value())).second)
            loader.problems.errors.push_back(
                core::format("{}:{}: duplicate tech area '{}'", file.name, record.line, name->value()));
        game::TechArea& area = areas.emplace_back();
        area.name = std::string(name->value());
    }

    loader.ruleset.buildNameIndexes();

    std::size_t named = 0;
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        if (!reader.has("Name")) {
            reader.error("record has no Name");
            continue;
        }
        (void)reader.text("Name", false);
        game::TechArea& area = areas[named++];
        area.group = reader.text("Group", false);
        area.description = reader.text("Description", true);
        area.maximumLevel = reader.integer("Maximum Level", false, 0);
        area.levelCost = reader.integer64("Level Cost", false, 0);
        area.startLevel = reader.integer("Start Level", true, 0);
        area.raiseLevel = reader.integer("Raise Level", true, 0);
        area.racialArea = reader.integer("Racial Area", true, 0);
        area.uniqueArea = reader.integer("Unique Area", true, 0);
        area.canBeRemoved = reader.flag("Can Be Removed", true, true);
        area.requirements = readTechRequirements(loader, reader);
    }
}

}  // namespace vastrel::ruleset::detail
