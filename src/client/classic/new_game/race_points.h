#pragma once
// What a race costs against the game's racial points while it is designed:
// the price of each tier of a preset, the points left, the range a
// characteristic may take and the short text of what a value does. The
// price itself is game::Rules::racialPoints and the range
// game::characteristicLimits, the same numbers a new game and an empire file
// hold a race to.

#include "game/galaxy/races.h"
#include "game/model/race.h"
#include "ruleset/race_presets.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The racial points of the preset's race at each of its tiers, in tier
// order; empty for a preset without tiers.
[[nodiscard]] std::vector<std::int32_t> tierCosts(game::Rules const& rules, game::RacePreset const& preset);

// The range a characteristic may be given: the game's own, the one empire
// files and classic empire imports hold a race to.
using game::characteristicLimits;

// The points available less the race's price, held to 32 bits: a race of
// absurd values reads as far over the budget, never wrapped to under it.
[[nodiscard]] std::int32_t pointsLeft(game::Rules const& rules, game::Race const& race, std::int32_t available);

// "(+30% to Research)" for 130, "(0% to Research)" for 100 and
// "(-30% to Research)" for 70, with the target given.
[[nodiscard]] std::string characteristicEffectText(std::int32_t value, std::string_view target);

}  // namespace vastrel::client::classic
