#pragma once
// The walk over a race's traits that the trait and tech-area rules share.

#include "datafile/names.h"
#include "datafile/numbers.h"
#include "game/model/race.h"
#include "ruleset/tables/racial_trait.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::game::detail {

// Visits the race's traits whose type is `traitType`, in the race's order.
// Trait numbers beyond the table (negative ones included) name no trait.
template <typename Visit>
void forEachTraitOfType(std::vector<RacialTrait> const& table, Race const& race, std::string_view traitType,
                        Visit&& visit) {
    for (std::int32_t const number : race.traits) {
        auto const position = static_cast<std::uint32_t>(number);
        if (position >= table.size()) continue;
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
