#pragma once
// Rules::planetAbilities written into a list the caller keeps, so a phase
// that asks for colony after colony reuses one list's room, or asked of one
// kind in place.

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

struct Colony;
struct GameState;
class Rules;

// Clears `into` and fills it with what Rules::planetAbilities returns.
void planetAbilitiesInto(Rules const& rules, GameState const& state, Colony const& colony,
                         std::vector<ParsedAbility>& into);

// Whether Rules::planetAbilities holds an entry of the kind, without the copy.
[[nodiscard]] bool planetAbilitiesHold(Rules const& rules, GameState const& state, Colony const& colony,
                                       AbilityType kind);

// sumAbility and maxAbilityFound of Rules::planetAbilities for the kind,
// without the copy: the entries of the kind taken in the order the list
// holds them.
[[nodiscard]] std::int64_t planetAbilitySum(Rules const& rules, GameState const& state, Colony const& colony,
                                            AbilityType kind);
[[nodiscard]] FoundAbility planetAbilityMaxFound(Rules const& rules, GameState const& state, Colony const& colony,
                                                 AbilityType kind);
// planetAbilitySum of each kind into `totals`, in the kinds' order, from one
// walk over the list: each planet ability's kind is read once for all of
// them, and each facility is passed over at once when it holds none.
void planetAbilitySums(Rules const& rules, GameState const& state, Colony const& colony,
                       std::span<AbilityType const> kinds, std::span<std::int64_t> totals);

}  // namespace vastrel::game
