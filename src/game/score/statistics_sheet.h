#pragma once
// The statistics of several empires over one unchanged state, worked out
// together: a human empire's turn records the figures of every empire whose
// score it may see, and one pass over the colonies and vehicles and one
// production sheet serve them all. Each record is Rules::empireStatistics's
// for the state as it stands at the call.

#include "game/model/economy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <span>
#include <vector>

namespace vastrel::game {

class Rules;
class SystemVehicles;

// Each empire's statistics in the order asked.
[[nodiscard]] std::vector<EmpireStats> statisticsOfEmpires(Rules const& rules, GameState const& state,
                                                           std::span<EmpireId const> empires,
                                                           SystemVehicles const* vehicles = nullptr);

// The scores of the empires asked (their statistics' scores) by empire id,
// one for each empire of the state: 0 for those not asked.
[[nodiscard]] std::vector<std::int64_t> scoresByEmpire(Rules const& rules, GameState const& state,
                                                       std::span<EmpireId const> empires,
                                                       SystemVehicles const* vehicles = nullptr);

}  // namespace vastrel::game
