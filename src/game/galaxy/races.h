#pragma once
// The race of an empire made from one of the data set's ready-made presets
// at a chosen tier. New games, the setup screens, empire files and the random
// computer empires all build preset races through here, so a preset means the
// same race wherever it is named. Finding a preset by name is
// Rules::findRacePreset and the price of a race Rules::racialPoints (both
// declared in rules/rules.h; the first defined in races.cpp).

#include "game/model/race.h"
#include "ruleset/race_presets.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

// The preset's race at a tier: its texts, culture and happiness type (index
// of the first record of that name, else 0), surface and atmosphere (kept at
// "Rock" and "Oxygen" when the preset leaves them empty), and the tier's
// characteristics and traits. The tier is clamped to the preset's tiers; a
// preset without tiers gives average characteristics and no traits. A
// trait name takes every racial trait whose name matches it by the data
// set's name matching (datafile::sameName: letter case and blanks aside),
// in the data set's order, each trait once however many names lead to it;
// not Ruleset::findRacialTrait, which finds one trait of the exact name.
// Never fails.
[[nodiscard]] Race raceFromPreset(Rules const& rules, RacePreset const& preset, std::int64_t tier);

}  // namespace vastrel::game
