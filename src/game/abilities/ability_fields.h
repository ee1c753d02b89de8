#pragma once
// The abilities of one data-set record, as hulls, components, facilities,
// racial traits, system types and stellar ability types write them:
// "Number of Abilities", then "Ability {} Type", "Ability {} Descr",
// "Ability {} Val 1" and "Ability {} Val 2" for each number.

#include "datafile/record_reader.h"
#include "game/abilities/ability.h"

#include <functional>
#include <string_view>
#include <vector>

namespace vastrel::game {

// No record holds more; the fields of abilities beyond it stay unread and are
// counted as such.
inline constexpr int kMaxRecordAbilities = 20;

// Called with each type text that is kept, right after it is read, so that
// its messages stand in field order among the reader's own.
using AbilityTypeCheck = std::function<void(std::string_view typeText)>;

// Reads abilities 1 to the smaller of the count and kMaxRecordAbilities; the
// type is required, the rest optional. Entries whose type is empty or "None"
// are passed over; every other entry is kept whatever the check reports.
[[nodiscard]] std::vector<Ability> readRecordAbilities(datafile::RecordReader& reader,
                                                       AbilityTypeCheck const& checkType = {});

}  // namespace vastrel::game
