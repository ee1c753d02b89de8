/*
 * Lends the state's event notes to the turn context for one call and hands them back once, in
 * finish or, if that isn't reached, in the destructor. The state must therefore outlive this
 * object.
 */
#include "game/turn/live_context.h"

#include <utility>

namespace vastrel::game::detail {

LiveContext::LiveContext(Rules const& rules, GameState& state, TurnContext::Battles* battles,
                         bool explainFailedOrders, MovementStepCallback onMovementStep)
    : turn(rules, state), players_(turn) {
    turn.eventNotes = std::move(state.event_notes);
    state.event_notes.clear();
    turn.battles = battles;
    turn.onMovementStep = std::move(onMovementStep);
    turn.explainFailedOrders = explainFailedOrders;
}

LiveContext::~LiveContext() { giveBackEventNotes(); }

void LiveContext::giveBackEventNotes() noexcept {
    // The end of a round drops the notes of dead empires; a single call
    // keeps them all.
    if (!notesGivenBack_) {
        turn.state->event_notes = std::move(turn.eventNotes);
        turn.eventNotes.clear();
        // Without this flag, the destructor would overwrite the returned notes with the emptied
        // list after finish.
        notesGivenBack_ = true;
    }
}

TurnResult LiveContext::finish() {
    // Comes first, so whatever the players add to the context while ending still reaches the
    // result.
    players_.finish();
    GameState& state = *turn.state;
    std::int32_t const current = state.turn;
    // In turn 12, notices from turns 11 and 12 stay and one from turn 10 goes.
    std::erase_if(state.player_notices.first,
                  [current](PlayerNotice const& entry) { return entry.turn + 1 < current; });
    giveBackEventNotes();
    TurnResult result;
    result.refusals = std::move(turn.refusals);
    result.entryQuestions = std::move(entryQuestions);
    result.turnReports = std::move(turn.turnReports);
    result.replayNotes = std::move(turn.replayNotes);
    result.movementSteps = std::move(turn.movementSteps);
    return result;
}

}  // namespace vastrel::game::detail
