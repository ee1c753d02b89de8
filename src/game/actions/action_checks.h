#pragma once
// Which vehicle may take which Scrap-window action, and why not. The same
// checks serve the Scrap window (what it may offer), the commands (checked
// once when given, again before acting at once) and the movement phase,
// which carries out the queued actions of a simultaneous game.

#include "game/actions/action_costs.h"
#include "game/actions/vehicle_action.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::game {

class Rules;

// A colony of the empire in the sector that can build, or a living, visible
// vehicle of the empire there with a working space yard.
[[nodiscard]] bool spaceYardAt(Rules const& rules, GameState const& state, EmpireId empire, Location const& location);

// Nothing when the empire's vehicle may take the action, else why not.
// `design` is the new design of a retrofit (-1 for the other actions).
// `carryingOut` is false while the Scrap window or a command asks what is
// allowed, and true right before the action happens: fleet members are then
// let through (the movement phase carries out orders a fleet member was
// given) and reactivation must be affordable.
[[nodiscard]] std::optional<std::string> checkVehicleAction(Rules const& rules, GameState const& state,
                                                            EmpireId empire, Vehicle const& vehicle,
                                                            VehicleAction action, std::int32_t design,
                                                            bool carryingOut);

// Nothing when the vehicle may be refitted to the design, else why not. When
// the check gets as far as the cost, `costOut` (if given) receives it.
[[nodiscard]] std::optional<std::string> checkRetrofit(Rules const& rules, GameState const& state, EmpireId empire,
                                                       Vehicle const& vehicle, std::int32_t design,
                                                       RetrofitCost* costOut);

}  // namespace vastrel::game
