#pragma once
// The working context of one call of the live flow of a turn-based game: the
// turn context with the game's players attached, and the entry questions the
// call's moves raised.

#include "game/model/game_state.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_result.h"

#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::detail {

class LiveContext {
public:
    LiveContext(Rules const& rules, GameState& state, TurnContext::Battles* battles, bool explainFailedOrders,
                MovementStepCallback onMovementStep);
    ~LiveContext();
    LiveContext(LiveContext const&) = delete;
    LiveContext& operator=(LiveContext const&) = delete;

    // The normal end: the players end their part of the turn, the answer
    // journal keeps this turn and the previous one, and everything the call
    // collected goes into the result.
    [[nodiscard]] TurnResult finish();

    TurnContext turn;
    std::vector<EntryQuestion> entryQuestions;  // in the order first raised

private:
    void giveBackEventNotes() noexcept;

    PlayersAttachment players_;
    bool notesGivenBack_ = false;
};

}  // namespace vastrel::game::detail
