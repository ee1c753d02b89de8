#pragma once
// The small texts the item reports and the windows that offer them share:
// an ability's line and a case-blind search in a name.

#include <string>
#include <string_view>

namespace vastrel::game {
struct Ability;
}

namespace vastrel::client::classic {

// The ability as one line: its kind's name and its values. `basePercent`
// is what the ability's percentages count from (100 for a hull on its
// own).
[[nodiscard]] std::string abilityText(game::Ability const& ability, int basePercent);

// Whether `text` holds `part`, ASCII letters compared without case; an
// empty part is held by every text.
[[nodiscard]] bool containsNoCase(std::string_view text, std::string_view part) noexcept;

}  // namespace vastrel::client::classic
