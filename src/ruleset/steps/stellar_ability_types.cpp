// "StellarAbilityTypes.txt": named sets of possible abilities with chances,
// from which the galaxy generator draws the abilities of objects and warp
// points.

#include "datafile/names.h"
#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

void readStellarAbilityTypes(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.stellarAbilityTypes.reserve(loader.ruleset.stellarAbilityTypes.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::StellarAbilityType type;
        type.name = reader.text("Name", false);
        std::int32_t const declared = reader.integer("Number of Poss Abilities", false, 0);
        std::int64_t const count =
            boundedCount(reader, "Number of Poss Abilities", declared,
                         {"Ability {} Chance", "Ability {} Type", "Ability {} Descr", "Ability {} Val 1",
                          "Ability {} Val 2"});
        type.possibleAbilities.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 1; i <= count; ++i) {
            game::PossibleAbility possible;
            possible.chance = reader.integer(datafile::numberedFieldName("Ability {} Chance", i), false, 0);
            game::Ability& ability = possible.ability;
            ability.name = reader.text(datafile::numberedFieldName("Ability {} Type", i), false);
            ability.description = reader.text(datafile::numberedFieldName("Ability {} Descr", i), true);
            ability.value1 = reader.text(datafile::numberedFieldName("Ability {} Val 1", i), true);
            ability.value2 = reader.text(datafile::numberedFieldName("Ability {} Val 2", i), true);
            // An entry of type "None" (or none) keeps its place and its share
            // of the draws; only a real type has a type to check.
            if (!ability.name.empty() && !datafile::sameName(ability.name, "None"))
                loader.checkAbilityType(reader, ability.name);
            type.possibleAbilities.push_back(std::move(possible));
        }
        loader.ruleset.stellarAbilityTypes.push_back(std::move(type));
    }
}

}  // namespace vastrel::ruleset::detail
