#pragma once
// Troops dropped on a hostile colony, and the militia its people raise when
// troops first land. Rules::landTroops and Rules::isTroopDesign are declared
// in rules/rules.h; landTroops is defined in troop_landing.cpp.

#include "game/combat/combat_settings.h"
#include "game/model/cargo.h"
#include "game/model/ids.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

class Rules;
struct Colony;
struct GameState;

// The empire whose troops hold the colony: one entry when a landed stack
// has units and the holder is set; otherwise empty.
[[nodiscard]] std::vector<EmpireId> landedTroopsHolder(Rules const& rules, GameState const& state,
                                                       Colony const& colony);

}  // namespace vastrel::game

namespace vastrel::game::combat {

// Each group's defenders (CombatSettings::defendingUnits), added; capped at
// 2^31 - 1. No people, no militia.
[[nodiscard]] std::int32_t militiaFromPopulation(CombatSettings const& settings,
                                                 std::span<PopulationGroup const> population) noexcept;

}  // namespace vastrel::game::combat
