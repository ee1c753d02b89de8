/*
 * Converts ability lists between the classic form, which numbers an ability, and the engine's,
 * which names it and holds its values as text. Both directions keep the order, use the lookups of
 * classic_tables and tally what does not carry over in the caller's map.
 */
#include "classicfile/classic_numbers.h"
#include "classicfile/classic_tables.h"
#include "classicfile/classic_text.h"

namespace vastrel::classicfile {

namespace {

constexpr std::size_t kMostAbilities = 255;

}  // namespace

std::vector<game::Ability> abilitiesFromClassic(std::map<std::string, std::int32_t>& counted, std::span<ClassicAbility const> abilities) {
    std::vector<game::Ability> out;
    out.reserve(abilities.size());
    for (ClassicAbility const& ability : abilities) {
        // The item is kept all the same, with an empty name. Id 0 also gets an empty name but is
        // not counted.
        if (ability.id > kLastClassicAbility) ++counted["abilities with an id the table lacks"];
        game::Ability converted;
        converted.name = std::string(classicAbilityName(ability.id));
        converted.description = ability.description;
        converted.value1 = std::to_string(ability.value1);
        converted.value2 = std::to_string(ability.value2);
        out.push_back(std::move(converted));
    }
    return out;
}

std::vector<ClassicAbility> abilitiesToClassic(std::map<std::string, std::int32_t>& counted, std::uint64_t* unshown,
                                               std::span<game::Ability const> abilities) {
    std::vector<ClassicAbility> out;
    out.reserve(abilities.size());
    for (game::Ability const& ability : abilities) {
        ClassicAbility classic;
        std::optional<std::uint16_t> const number = classicAbilityNumber(ability.name);
        // An empty name means no ability, so it becomes 0 uncounted; only a name that is lost is
        // tallied.
        if (!number && !ability.name.empty()) ++counted["abilities the original's table lacks (written as none)"];
        classic.id = number.value_or(0);
        classic.description = classicText(ability.description, unshown);
        classic.value1 = clampToField<std::int32_t>(ability.value1Number());
        classic.value2 = clampToField<std::int32_t>(ability.value2Number());
        out.push_back(std::move(classic));
    }
    // The cut follows the loop, so abilities past the 255th have already added to the counts
    // above. This count rises once per list, however many are dropped.
    if (out.size() > kMostAbilities) {
        out.resize(kMostAbilities);
        ++counted["ability lists cut to 255"];
    }
    return out;
}

}  // namespace vastrel::classicfile
