// "IntelProjects.txt": the intelligence projects empires can run. Their
// type is not checked here: mods may add project types of their own.

#include "ruleset/detail/loader.h"
#include "ruleset/detail/shared_readers.h"

namespace vastrel::ruleset::detail {

// Reads each record into a game::IntelProject and appends it to the rule set. The messages come in
// two numbered sets, both read by readMessages: one for the source and one for the target. Name,
// cost and type are required; the effect amount falls back to 0.
void readIntelProjects(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.intelProjects.reserve(loader.ruleset.intelProjects.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::IntelProject project;
        project.name = reader.text("Name", false);
        project.description = reader.text("Description", true);
        project.group = reader.text("Group", true);
        project.cost = reader.integer64("Cost", false, 0);
        project.type = reader.text("Type", false);
        project.effectAmount = reader.integer("Effect Amount", true, 0);
        // Source messages have no title field, hence the nullopt, and only their text is kept. The
        // returned list lives until the loop ends, so its strings can be moved out.
        for (game::EventMessage& message :
             readMessages(reader, "Num Source Messages", std::nullopt, "Source Message {}"))
            project.sourceMessages.push_back(std::move(message.text));
        // Target messages are stored whole, titles included.
        project.targetMessages =
            readMessages(reader, "Num Target Messages", "Target Message Title {}", "Target Message {}");
        project.sourcePicture = reader.text("Source Picture", true);
        project.targetPicture = reader.text("Target Picture", true);
        project.requirements = readTechRequirements(loader, reader);
        loader.ruleset.intelProjects.push_back(std::move(project));
    }
}

}  // namespace vastrel::ruleset::detail
