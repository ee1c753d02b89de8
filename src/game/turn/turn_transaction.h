#pragma once
// Every turn entry works on a copy of the caller's state and puts it in place
// only when the work is done (a live command that is a plain edit, which
// cannot stop half-way, goes to the state itself). A step that throws therefore leaves the
// caller's state exactly as it was, and a battle question leaves it so too,
// except that the script players' answers of the aborted attempt are kept to
// be replayed when the turn runs again with the answer.

#include "game/model/game_state.h"
#include "game/turn/battle.h"
#include "game/turn/turn_result.h"

#include <utility>

namespace vastrel::game::detail {

// The answer-journal entries that `aborted` recorded beyond those of
// `restored` become the journal that `restored` replays.
void keepAbortedJournal(GameState& restored, GameState const& aborted);

// A result holding only the question and the steps and notes up to it.
[[nodiscard]] TurnResult questionResult(BattleQuestionRaised& raised);

template <typename Work>
TurnResult runOnCopy(GameState& state, bool questionsAllowed, Work&& work) {
    GameState working = state;
    try {
        TurnResult result = std::forward<Work>(work)(working);
        state = std::move(working);
        return result;
    } catch (BattleQuestionRaised& raised) {
        // Without answers to take, combat must not ask: a question then is a
        // fault, and reaches the caller as one.
        if (!questionsAllowed) {
            throw;
        }
        keepAbortedJournal(state, working);
        return questionResult(raised);
    }
}

}  // namespace vastrel::game::detail
