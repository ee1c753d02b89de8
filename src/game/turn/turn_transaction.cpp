/*
 * Carries what outlives an aborted turn attempt: the notices its journal gained, and the question
 * with its replay records.
 */
#include "game/turn/turn_transaction.h"

#include <algorithm>

namespace vastrel::game::detail {

void keepAbortedJournal(GameState& restored, GameState const& aborted) {
    std::vector<PlayerNotice> const& recorded = aborted.player_notices.first;
    // With 3 entries restored and 5 recorded, the last 2 are copied; a shorter recorded list
    // yields none.
    std::size_t const from = std::min(recorded.size(), restored.player_notices.first.size());
    restored.player_notices.second.assign(recorded.begin() + static_cast<std::ptrdiff_t>(from), recorded.end());
}

TurnResult questionResult(BattleQuestionRaised& raised) {
    TurnResult result;
    result.battleQuestion = std::move(raised.question);
    result.movementSteps = std::move(raised.movementSteps);
    result.replayNotes = std::move(raised.replayNotes);
    return result;
}

}  // namespace vastrel::game::detail
