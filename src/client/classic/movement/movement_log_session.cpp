// The movement log of the session's last turn: the turn run again on the
// copy of its starting state, each day's end and step recorded as the
// engine reports them, before the run returns.

#include "client/classic/movement/movement_log.h"

#include "client/classic/session/classic_session.h"

#include <utility>

namespace vastrel::client::classic {

SharedMovementLog recordLastTurn(ClassicSession& session) {
    if (!session.previousState) return nullptr;
    MovementLog log = startMovementLog(*session.previousState);
    bool const ran = session.replayLastTurn(
        [&log](std::int32_t day, game::GameState const& state) { recordDayEnd(log, day, state); },
        [&log](game::MovementStep const& step) { recordMovementStep(log, step); });
    if (!ran) return nullptr;
    return finishMovementLog(std::move(log), session.state.turn);
}

}  // namespace vastrel::client::classic
