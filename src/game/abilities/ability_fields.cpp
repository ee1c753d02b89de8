/*
 * Reads one record's numbered ability fields into a list, four texts per number, dropping the
 * entries that name no ability.
 */
#include "game/abilities/ability_fields.h"

#include "datafile/names.h"

#include <algorithm>

namespace vastrel::game {

std::vector<Ability> readRecordAbilities(datafile::RecordReader& reader, AbilityTypeCheck const& checkType) {
    std::vector<Ability> abilities;
    // A negative count is clamped to 0 below and gives an empty list.
    std::int64_t const count = reader.integer("Number of Abilities", true, 0);
    // The count is bounded here, not by the file: a count of 2^31 reads no
    // more than a count of 20.
    std::int64_t const toRead = std::clamp<std::int64_t>(count, 0, kMaxRecordAbilities);
    for (std::int64_t i = 1; i <= toRead; ++i) {
        Ability ability;
        ability.name = reader.text(datafile::numberedFieldName("Ability {} Type", i), false);
        ability.description = reader.text(datafile::numberedFieldName("Ability {} Descr", i), true);
        ability.value1 = reader.text(datafile::numberedFieldName("Ability {} Val 1", i), true);
        ability.value2 = reader.text(datafile::numberedFieldName("Ability {} Val 2", i), true);
        // The test comes after all four reads, so the fields of a dropped entry have been read
        // too.
        if (ability.name.empty() || datafile::sameName(ability.name, "None")) continue;
        // Calling an empty std::function throws, hence the test first.
        if (checkType) checkType(ability.name);
        abilities.push_back(std::move(ability));
    }
    return abilities;
}

}  // namespace vastrel::game
