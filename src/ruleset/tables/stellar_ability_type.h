#pragma once
// One stellar ability type ("StellarAbilityTypes.txt"): the abilities a
// system's object or warp point may be given, each with its chance.

#include "game/abilities/ability.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

struct PossibleAbility {
    // A share of 1000. The galaxy generator takes the first entry at which
    // the running sum exceeds its draw, so an entry of type "None" still
    // takes its share, and one of 0 or less is never taken.
    std::int32_t chance = 0;
    Ability ability;
};

struct StellarAbilityType {
    std::string name;
    std::vector<PossibleAbility> possibleAbilities;
};

}  // namespace vastrel::game
