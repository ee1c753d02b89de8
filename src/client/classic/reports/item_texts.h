#pragma once
// The small texts the item reports, the Help window and the design windows
// share about data-set items: an ability's line, a list of requirements, a
// component's vehicle types, a treaty's description, a weapon kind's and a
// mount's name, and a case-blind search in a name.

#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct Ability;
struct Component;
class Rules;
}

namespace vastrel::client::classic {

// The ability's description with every "[%ShieldPointsGenerated]" made
// `basePercent` of value 1; without a description its kind's name, and
// its values in brackets when they are set. `basePercent` is the mount's
// ability percent for a mounted component, 100 otherwise.
[[nodiscard]] std::string abilityText(game::Ability const& ability, int basePercent);

// "{area} {level}" for each requirement naming a tech area, joined by ", ";
// "Nothing" when none does.
[[nodiscard]] std::string requirementsText(game::Rules const& rules,
                                           std::vector<game::TechRequirement> const& requirements);
// The component's own description of its vehicle types, else their names;
// "All" for every type and "None" for none.
[[nodiscard]] std::string vehicleTypesText(game::Component const& component);
// Empty for a value above 9.
[[nodiscard]] std::string_view treatyDescription(std::int32_t treaty) noexcept;
// "Direct Fire", "Seeking", "Warhead", "Point-Defense"; "None" for any
// other number.
[[nodiscard]] std::string_view weaponTypeName(std::int32_t type) noexcept;
// The mount's short name, or its name; empty for an index the table lacks.
[[nodiscard]] std::string mountLabel(game::Rules const& rules, std::int32_t mount);

// Whether `text` holds `part`, ASCII letters compared without case; an
// empty part is held by every text.
[[nodiscard]] bool containsNoCase(std::string_view text, std::string_view part) noexcept;

}  // namespace vastrel::client::classic
