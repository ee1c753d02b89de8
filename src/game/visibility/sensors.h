#pragma once
// What counts as a sensor source. The queries of sight, obscuration and
// detection themselves are members of Rules (game/rules/rules.h) and of
// GameState (game/model/game_state.h).

#include "game/names/model_names.h"

namespace vastrel::game {

// Ships, bases, fighters, satellites and drones see; mines, troops and
// weapon platforms do not.
[[nodiscard]] bool carriesSensors(VehicleType type) noexcept;

}  // namespace vastrel::game
