#pragma once
// The machinery of a turn-based game: the order of the player turns, what
// happens when one starts, how computer players plan and move, how a human's
// commands move ships at once, how a player turn ends, and the end of a round
// after the last empire has played.

#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/live_context.h"
#include "game/turn/move_request.h"
#include "game/turn/plan_call.h"
#include "game/turn/turn_options.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vastrel::game::detail {

// Who plays a player turn.
enum class Control : std::uint8_t {
    Human = 0,
    Computer = 1,
    // The computer plays an absent human's turn with all ministers on.
    ComputerForHuman = 2,
    // As ComputerForHuman, for an empire that asked for minimal changes:
    // nothing is planned for it.
    ComputerForHumanMinimal = 3,
};

// The control of an absent human's turn played by the computer.
[[nodiscard]] Control absentHumanControl(Empire const& empire) noexcept;
// Whether the built-in player plans for the empire under that control.
[[nodiscard]] bool builtInPlans(GameState const& state, EmpireId empire, Control control) noexcept;

// Plays computer turns and starts player turns until a human must act, the
// game ends, or nobody can act.
void runUntilHumanTurn(LiveContext& context, LiveOptions const& options);
// Sets up the first player turn of a round when none is current.
bool beginRound(LiveContext& context);
// Hands the turn to the next living empire, or ends the round.
void passTurn(LiveContext& context, EmpireId empire);
// False only when a computer empire's turn leaves it dead.
bool startPlayerTurn(LiveContext& context, EmpireId empire, Control control);
// A whole computer turn, from its start when needed to its end.
void computerTurn(LiveContext& context, EmpireId empire, Control control);
void finishPlayerTurn(LiveContext& context, EmpireId empire, Control control);
// Asks the empire's script player for one planning call; `fallback` (the
// built-in player) when it has none or declines.
void playerPlans(LiveContext& context, EmpireId empire, PlanCall call, bool moveAtOnce,
                 std::function<void()> const& fallback);
// A player's commands one by one, each admitted as from outside the engine
// and with its moves carried out at once.
void applyLiveCommands(LiveContext& context, EmpireId empire, std::vector<cmd::Command> const& commands,
                       bool fromHuman);
void moveNow(LiveContext& context, MoveRequest const& request);
void addMovesOf(MoveRequest& request, GameState const& state, EmpireId empire, cmd::Command const& command);

}  // namespace vastrel::game::detail
