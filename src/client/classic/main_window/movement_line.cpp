// The selection's movement line, planned once for its cache key.
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "game/model/game_state.h"

#include <algorithm>

namespace vastrel::client::classic {

game::movement::RoutePreview const* MainWindow::movementLine(UiContext const& ui) {
    if (replayRunning()) return replayRoute ? &*replayRoute : nullptr;
    if (ui.session == nullptr || ui.session->rules == nullptr) return nullptr;
    ClassicSession const& session = *ui.session;
    game::Rules const& rules = *session.rules;
    bool const tagged = !tags.empty();
    std::optional<MoverKey> const mover =
        movingSelection(rules, session.state, session.empire, tagged ? std::nullopt : vehicle,
                        tagged ? std::nullopt : fleet);
    if (!mover) return nullptr;
    // While the playback still shows the selection moving, the line starts
    // where the playback shows it: on the state the moves are played from.
    bool const earlier = session.callStateCopy != nullptr && session.copyRevision == session.changeCounter &&
                         playbackTracksSelection(ui);
    game::GameState const& planned = earlier ? *session.callStateCopy : session.state;
    MovementLineCache& cache = lineCache;
    if (cache.valid && cache.mover == *mover && cache.session == session.serial &&
        cache.changeCount == session.changeCounter && cache.turn == session.state.turn &&
        cache.earlierState == earlier) {
        return &cache.route;
    }
    cache.route = lineRoute(rules, planned, *mover);
    // A copy made before a new turn's movement was given back moves at
    // full speed from its first step.
    if (earlier && session.newTurnMark) cache.route.movementLeft = std::max(cache.route.speed, 0);
    cache.mover = *mover;
    cache.session = session.serial;
    cache.changeCount = session.changeCounter;
    cache.turn = session.state.turn;
    cache.earlierState = earlier;
    cache.valid = true;
    return &cache.route;
}

}  // namespace vastrel::client::classic
