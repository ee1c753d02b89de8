// "Formations.txt": where a fleet's leader and its other ships stand.

#include "datafile/names.h"
#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

// Reads each formation's leader position, then a numbered group of fields for every other ship,
// and appends the result to the rule set. The number of groups is declared in the record itself
// and passes through boundedCount before anything is sized by it.
void readFormations(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.formations.reserve(loader.ruleset.formations.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Formation formation;
        formation.name = reader.text("Name", false);
        formation.description = reader.text("Description", true);
        formation.leaderX = reader.integer("Leader Position Xpos", false, 0);
        formation.leaderY = reader.integer("Leader Position Ypos", false, 0);
        formation.leaderDesignType = reader.text("Leader Design Type", true);
        std::int32_t const declared = reader.integer("Number of Positions", false, 0);
        // This result, not the declared number, sets both the reservation and the loop. It must
        // not be negative, or the cast to size_t would ask for a huge reservation.
        std::int64_t const count = boundedCount(reader, "Number of Positions", declared,
                                                {"Position {} Xpos", "Position {} Ypos", "Position {} Type"});
        formation.positions.reserve(static_cast<std::size_t>(count));
        // Field numbers start at 1 and the vector at 0: "Position 1 Xpos" ends up in positions[0].
        for (std::int64_t i = 1; i <= count; ++i) {
            game::FormationPosition& position = formation.positions.emplace_back();
            position.x = reader.integer(datafile::numberedFieldName("Position {} Xpos", i), false, 0);
            position.y = reader.integer(datafile::numberedFieldName("Position {} Ypos", i), false, 0);
            position.designType = reader.text(datafile::numberedFieldName("Position {} Type", i), true);
        }
        loader.ruleset.formations.push_back(std::move(formation));
    }
}

}  // namespace vastrel::ruleset::detail
