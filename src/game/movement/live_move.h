#pragma once
// The moves of a turn-based game: what one live move sets moving (an
// empire's turn start, a command that moves now, an entry the player
// allowed) carries out its orders at once, actor by actor.

#include "game/model/game_state.h"
#include "game/movement/combat_hooks.h"
#include "game/turn/move_request.h"

#include <vector>

namespace vastrel::game {
struct TurnContext;
}

namespace vastrel::game::movement {

// Moves what the request names (everything of the empire with orders when
// it names nothing): each fleet once by its first member with orders, lone
// vehicles and colonies in slot order, or the tagged group as one mover.
// Answers the sectors with enemies before which a human player's movers
// stopped, each once, in the order met. A battle question leaves it as
// detail::BattleQuestionRaised; the Seek orders and launch counts are then
// left as they were.
[[nodiscard]] std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& turn, MoveRequest const& request,
                                                            CombatHooks const& hooks);
// The same with the default combat hooks.
[[nodiscard]] std::vector<EntryQuestion> moveEmpireVehicles(TurnContext& turn, MoveRequest const& request);

}  // namespace vastrel::game::movement
