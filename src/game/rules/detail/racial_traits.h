#pragma once
// The walk over a race's traits that the trait and tech-area rules share.

#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/model/race.h"
#include "ruleset/tables/racial_trait.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::detail {

// The first character of a name's nameKey, -1 for a blank name: names
// whose keys start differently are never the same name.
inline int firstKeyCharacter(std::string_view name) noexcept {
    for (char const c : name)
        if (!datafile::isBlank(c)) return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return -1;
}

// Visits the race's traits whose type is `traitType` by the data set's name
// matching, in the race's order. `typeKeys` holds the nameKey of each
// trait's type: only a trait whose key starts as the asked name's would is
// compared. Trait numbers beyond the table (negative ones included) name no
// trait.
template <typename Visit>
void forEachTraitOfType(std::vector<RacialTrait> const& table, std::vector<std::string> const& typeKeys,
                        Race const& race, std::string_view traitType, Visit&& visit) {
    if (race.traits.empty()) return;
    int const first = firstKeyCharacter(traitType);
    for (std::int32_t const number : race.traits) {
        auto const position = static_cast<std::uint32_t>(number);
        if (position >= table.size()) continue;
        std::string const& key = typeKeys[position];
        int const keyFirst = key.empty() ? -1 : static_cast<unsigned char>(key.front());
        if (keyFirst != first) continue;
        RacialTrait const& trait = table[position];
        if (datafile::sameName(trait.traitType, traitType)) visit(trait);
    }
}

// The trait's first value as a whole number, or `otherwise` when it has no
// values or the first is not a whole number.
inline std::int64_t firstTraitValue(RacialTrait const& trait, std::int64_t otherwise) noexcept {
    if (trait.values.empty()) return otherwise;
    return datafile::parseInteger(trait.values.front()).value_or(otherwise);
}

}  // namespace vastrel::game::detail
