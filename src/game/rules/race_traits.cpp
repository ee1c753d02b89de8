/*
 * Answers what a race's traits and culture give it, finding traits by type through the name keys
 * the Rules constructor prepared.
 */
#include "game/rules/rules.h"

#include "game/numbers/saturating.h"
#include "game/rules/detail/racial_traits.h"

namespace vastrel::game {

std::int64_t Rules::traitBonus(Race const& race, std::string_view traitType) const noexcept {
    std::int64_t total = 0;
    detail::forEachTraitOfType(racialTraits, traitTypeKeys, race, traitType, [&](RacialTrait const& trait) {
        total = saturatingAdd(total, detail::firstTraitValue(trait, 0));
    });
    return total;
}

bool Rules::hasTrait(Race const& race, std::string_view traitType) const noexcept {
    bool found = false;
    detail::forEachTraitOfType(racialTraits, traitTypeKeys, race, traitType, [&](RacialTrait const&) { found = true; });
    return found;
}

Culture const* Rules::culture(Race const& race) const noexcept {
    // As an unsigned position, -1 becomes 4294967295, so the one bound check below turns away
    // negative culture numbers as well as those past the table.
    auto const position = static_cast<std::uint32_t>(race.culture);
    return position < cultures.size() ? &cultures[position] : nullptr;
}

}  // namespace vastrel::game
