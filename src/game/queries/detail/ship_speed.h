#pragma once
// A ship's speed from an ability list the caller already holds, so that a
// caller asking several questions of one vehicle gathers its abilities once.

#include "game/abilities/ability_totals.h"
#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::detail {

// Rules::vehicleSpeed for a vehicle whose type is Ship; `abilities` must be
// Rules::vehicleAbilities of the vehicle.
[[nodiscard]] std::int32_t shipSpeedWith(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                         AbilityList abilities);

}  // namespace vastrel::game::detail
