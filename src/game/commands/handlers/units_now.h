#pragma once
// What the two commands that launch or recover units at once share: who may
// give them and how the launch rules' outcome becomes the command's result.

#include "game/commands/records/command_result.h"
#include "game/commands/seams/immediate_seams.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <string_view>

namespace vastrel::game {

class Rules;

// Success when the empire may launch or recover units at once from the
// holder now: a turn-based game, its own player turn (or none running), and
// its colony on `planet` or, when `vehicle` is set, its living vehicle that
// is no unit group. Otherwise the refusal.
[[nodiscard]] CommandResult checkUnitsNowHolder(Rules const& rules, GameState const& state, EmpireId empire,
                                                VehicleId vehicle, ObjectId planet);

// Success when some units moved, even if others could not; otherwise the
// reasons given, one space between them, or `fallback` when none was given.
[[nodiscard]] CommandResult unitsNowResult(TransferOutcome const& outcome, std::string_view fallback);

}  // namespace vastrel::game
