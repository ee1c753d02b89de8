#pragma once
// The damage types whose warheads count as a blast: what drones weigh when
// they share out targets and what adds to the weight of a ram.

#include "game/combat/damage_types.h"

namespace vastrel::game::combat {

[[nodiscard]] constexpr bool isBlastWarhead(DamageType type) noexcept {
    switch (type) {
    case DamageType::Normal:
    case DamageType::SkipsNormalShields:
    case DamageType::SkipsAllShields:
    case DamageType::SkipsArmor:
    case DamageType::SkipsShieldsAndArmor:
    case DamageType::OnlyEngines:
    case DamageType::OnlyWeapons:
    case DamageType::OnlyShieldGenerators:
    case DamageType::OnlyMasterComputers: return true;
    default: return false;
    }
}

}  // namespace vastrel::game::combat
