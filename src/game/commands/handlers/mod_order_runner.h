#pragma once
// Where a rules mod's own orders (ModCommand) are carried out. The engine
// library knows nothing of mods' declarations or their Python; a program that
// links the modding SDK installs its runner here at start-up, and one without
// it refuses every mod order with a sentence that says why.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

namespace vastrel::game {

class Rules;

// Checks the order against its mod's declaration (the mod, the target, the
// arguments and their ranges) and runs the mod's own check and effect at
// once. Commands reach it through their handler, which has made sure that
// every target id the command sets names something that exists; which
// targets the order may take, and its argument text, are the runner's to
// check.
using ModOrderRunner = CommandResult (*)(Rules const& rules, GameState& state, EmpireId empire,
                                         cmd::ModCommand const& command);

// Installs the runner (null: none) for the whole process and answers the one
// it replaces. Programs install it at start-up, before any game runs.
ModOrderRunner installModOrderRunner(ModOrderRunner runner) noexcept;

// The installed runner's result, or the refusal of a program without one.
[[nodiscard]] CommandResult runModOrder(Rules const& rules, GameState& state, EmpireId empire,
                                        cmd::ModCommand const& command);

}  // namespace vastrel::game
