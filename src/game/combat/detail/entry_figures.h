#pragma once
// Figures of one design entry that a hit reads, each worked out in one
// place: a hit without open design tables asks these as it goes, and the
// tables (design_tables.h) hold what they answered.

#include "game/model/design.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::combat::detail {

// The component holds "Armor".
[[nodiscard]] bool isArmor(Rules const& rules, std::int32_t component);
// The component holds "Shield Generation From Damage" or "Emissive Armor".
[[nodiscard]] bool givesArmorEffects(Rules const& rules, std::int32_t component);
// The damage that marks the entry destroyed: the larger of its structure and
// tonnage, so that it stays destroyed whichever a later repair compares with.
[[nodiscard]] std::int32_t destroyedMark(Rules const& rules, Design const& design, std::size_t entry);

}  // namespace vastrel::game::combat::detail
