#pragma once
// An empire's upkeep walked over its own vehicles only, for a caller that
// has found them already (ProductionPass::vehiclesOf): the economy summary
// asks every empire's over one unchanged list. And the upkeep the computer
// players plan with, which leaves out colony ships.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>
#include <span>

namespace vastrel::game {

class Rules;
class SystemVehicles;

// Rules::empireMaintenance, with `owned` the places in the vehicle list of
// every vehicle the empire owns, in list order.
[[nodiscard]] Resources empireMaintenanceOver(Rules const& rules, GameState const& state, EmpireId empire,
                                              SystemVehicles const* vehicles, std::span<std::uint32_t const> owned);
// Rules::empireMaintenance less what the empire's colony ships (a hull with
// colony modules) would pay: they are spent on arrival.
[[nodiscard]] Resources empireMaintenanceLessColonyShips(Rules const& rules, GameState const& state,
                                                         EmpireId empire);

}  // namespace vastrel::game
