#pragma once
// Totals and lookups over a list of parsed abilities, each kind combining by
// its own rule. Every query looks only at the entries of the kind asked for,
// in list order, and never keeps the list.

#include "game/abilities/ability.h"
#include "game/names/model_names.h"
#include "game/model/resources.h"

#include <cstdint>
#include <span>

namespace vastrel::game {

using AbilityList = std::span<ParsedAbility const>;

// Totals of abilities that add up never exceed this.
inline constexpr std::int64_t kAbilityTotalCap = 2'000'000'000;

// The total by the kind's combineRule.
[[nodiscard]] std::int64_t abilityTotal(AbilityList list, AbilityType kind) noexcept;

// Value 1 added, not capped (saturating at the 64-bit range).
[[nodiscard]] std::int64_t sumAbility(AbilityList list, AbilityType kind) noexcept;
// Value 1 (which 0) or value 2 (which 1) added, at most kAbilityTotalCap.
[[nodiscard]] std::int64_t sumAbilityValue(AbilityList list, AbilityType kind, int which) noexcept;
// The largest value 1 itself, negative included; 0 when there is none.
[[nodiscard]] std::int64_t maxAbility(AbilityList list, AbilityType kind) noexcept;
// The largest value 1 (which 0) or value 2 (which 1), never below 0.
[[nodiscard]] std::int64_t maxAbilityValue(AbilityList list, AbilityType kind, int which) noexcept;
// The largest value 1, never below 0, and whether the list holds the kind at
// all (an entry whose value is 0 or less counts as found).
struct FoundAbility {
    std::int64_t value = 0;
    bool found = false;

    friend bool operator==(FoundAbility const&, FoundAbility const&) = default;
};
[[nodiscard]] FoundAbility maxAbilityFound(AbilityList list, AbilityType kind) noexcept;
// The smallest value 1 below 99,999; 0 when there is none.
[[nodiscard]] std::int64_t minAbility(AbilityList list, AbilityType kind) noexcept;
[[nodiscard]] std::int64_t countAbility(AbilityList list, AbilityType kind) noexcept;
[[nodiscard]] bool hasAbility(AbilityList list, AbilityType kind) noexcept;
// The largest value 2 among entries whose value-1 text names `sensor`,
// never below 0.
[[nodiscard]] std::int64_t bestLevelOfKind(AbilityList list, AbilityType kind, SensorType sensor) noexcept;
// Value 1 of the first entry of each id (the low 16 bits of value 2), added.
[[nodiscard]] std::int64_t firstPerIdTotal(AbilityList list, AbilityType kind) noexcept;
// Entries outside families add their value 1; each component family adds its
// largest value 1 once. At most kAbilityTotalCap.
[[nodiscard]] std::int64_t perFamilyTotal(AbilityList list, AbilityType kind);
// Construction rate per resource of the Space Yard entries (value 1 picks
// the resource 1 to 3, value 2 is the rate).
[[nodiscard]] Resources spaceYardRates(AbilityList list) noexcept;

}  // namespace vastrel::game
