#pragma once
// The two plan drivers, which decide which planners run for a context and in
// which order, and the settings pre-step of a computer empire's politics.
// Every planner submits its commands to the context's own state at once, so
// later planners see what earlier ones did.

#include "game/ai/planning/ai_context.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Diplomacy when `politics`, then the vehicle orders when `orders`.
void planDriver(AiContext& context, bool politics, bool orders);
// Designs with the race's strategies, research, intelligence and
// construction.
void economyDriver(AiContext& context);
// Adds each of the race's combat strategies the empire lacks by name.
void adoptRaceStrategies(AiContext& context);
// The commands that bring a computer empire's encounter options, systems to
// avoid and claimed systems in line with its race data and memory: the
// encounter command, then removals, then additions, each group by system.
[[nodiscard]] std::vector<cmd::Command> alignEmpireSettings(Rules const& rules, GameState const& state,
                                                           EmpireId empire);

}  // namespace vastrel::game::ai
