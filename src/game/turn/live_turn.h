#pragma once
// The live flow of a turn-based game: empires act one after another, a
// human's commands take effect at once, and the game goes on by itself
// through the computer empires until a human must act again. Sessions, hosts
// and the saved-game export drive a game through these entries.
//
// Each entry works on a copy of the state and puts it in place when its work
// is done, so an error leaves the caller's state as it was. With battle
// answers given, a battle question leaves it so too (but for the script
// players' answers of the aborted attempt, kept to be replayed) and comes
// back in the result.

#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/battle.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"

#include <vector>

namespace vastrel::game {

class Rules;

// Runs the game forward until a human must act. Nothing in a simultaneous
// game or one that is over.
[[nodiscard]] TurnResult advanceLiveGame(Rules const& rules, GameState& state, LiveOptions const& options,
                                         std::vector<BattleAnswer> const* battleAnswers);

// One command of the empire whose player turn it is; in a simultaneous game
// the command is simply applied.
[[nodiscard]] TurnResult runLiveCommand(Rules const& rules, GameState& state, EmpireId empire,
                                        cmd::Command const& command, std::vector<BattleAnswer> const* battleAnswers,
                                        MovementStepCallback const* onMovementStep, bool explainFailedOrders);

// Ends the empire's player turn, then runs the game forward as
// advanceLiveGame does.
[[nodiscard]] TurnResult endLiveTurn(Rules const& rules, GameState& state, EmpireId empire,
                                     LiveOptions const& options, std::vector<BattleAnswer> const* battleAnswers);

// Starts one living human empire's player turn by itself, without ending
// anyone's turn or running other empires.
[[nodiscard]] TurnResult startHumanTurn(Rules const& rules, GameState& state, EmpireId empire,
                                        bool explainFailedOrders);

}  // namespace vastrel::game
