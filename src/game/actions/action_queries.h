#pragma once
// What the Scrap window's actions ask of a vehicle besides the checks: whether
// it can fire on its own kind, and what taking it apart would teach.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "ruleset/tables/tech_requirement.h"

#include <vector>

namespace vastrel::game {

class Rules;

// A living ship or base that is not mothballed, with a Direct Fire or
// Seeking weapon among its design's components; a fighter group with any
// weapon among its stacks' designs. Other unit groups never are.
[[nodiscard]] bool isArmed(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// Another armed vehicle of the same owner stands in the same sector.
[[nodiscard]] bool hasArmedCompanion(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// The tech levels the empire would gain by analysing the vehicle: the
// requirements above the empire's levels of each working component, then of
// the hull, each (area, level) pair once, in that order.
[[nodiscard]] std::vector<TechRequirement> analysisGains(Rules const& rules, GameState const& state, EmpireId empire,
                                                         Vehicle const& vehicle);

}  // namespace vastrel::game
