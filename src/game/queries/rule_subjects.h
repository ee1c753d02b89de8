#pragma once
// Subject keys of vehicles and developments, looked up in the rules the
// keys' own functions (game/names/subject_keys.h) leave to their callers.

#include "game/model/game_state.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <string>

namespace vastrel::game {

class Rules;

// vehicleSubject of the vehicle type of the vehicle's design's hull.
[[nodiscard]] std::string vehicleSubject(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// developedSubject counted through the rules' components, facilities and
// hulls.
[[nodiscard]] std::string developedSubject(Rules const& rules, std::int32_t index);

}  // namespace vastrel::game
