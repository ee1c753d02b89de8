#pragma once
// The race of an empire made from one of the data set's ready-made presets
// at a chosen tier, the race an empire setup stands for, and the range each
// characteristic may be given. New games, the setup screens, empire files and
// the random computer empires all build preset races through here, so a
// preset means the same race wherever it is named. Finding a preset by name
// is Rules::findRacePreset and the price of a race Rules::racialPoints (both
// declared in rules/rules.h; the first defined in races.cpp).

#include "datafile/names.h"
#include "game/model/race.h"
#include "game/names/model_names.h"
#include "ruleset/race_presets.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;
struct EmpireSetup;

// The index of the first record (a culture, a happiness type) whose name
// matches by the data set's name matching; 0 when none does (an empty name
// included), so a race always names a record when the table has one.
template <typename Record>
[[nodiscard]] std::int32_t recordIndexNamed(std::vector<Record> const& records, std::string_view name) {
    if (name.empty()) return 0;
    auto const found = std::find_if(records.begin(), records.end(),
                                    [&](Record const& record) { return datafile::sameName(record.name, name); });
    return found == records.end() ? 0 : static_cast<std::int32_t>(found - records.begin());
}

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

// The race a setup stands for: its own, else its preset's at its tier, else
// the default race named after the empire (also when the preset named is not
// in the data set).
[[nodiscard]] Race raceOfSetup(Rules const& rules, EmpireSetup const& setup);

// The percentages a player may give a characteristic.
struct CharacteristicRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;

    friend bool operator==(CharacteristicRange const&, CharacteristicRange const&) = default;
};

// The settings "Characteristic {} Min Pct" and "... Max Pct" (50 and 150 when
// absent or not whole numbers), held to 32 bits; a data set that gives them
// the wrong way round still yields minimum <= maximum. The setup screens,
// empire files and classic empire imports all keep a race within it.
[[nodiscard]] CharacteristicRange characteristicLimits(Rules const& rules, Characteristic characteristic);

}  // namespace vastrel::game
