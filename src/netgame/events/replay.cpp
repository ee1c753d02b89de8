/*
 * Joins movement replays and filters them by empire, keeping the order of the steps.
 */
#include "netgame/events/replay.h"

#include <iterator>

namespace vastrel::net {

void appendReplay(Replay& into, Replay&& from) {
    into.steps.insert(into.steps.end(), std::make_move_iterator(from.steps.begin()),
                      std::make_move_iterator(from.steps.end()));
    // Moving leaves the emptied steps in place, so they are removed here and `from` ends with
    // none.
    from.steps.clear();
}

Replay replayForEmpire(game::EmpireId empire, std::span<game::MovementStep const> steps) {
    Replay replay;
    for (game::MovementStep const& step : steps) {
        if (step.empire == empire) replay.steps.push_back(step);
    }
    return replay;
}

}  // namespace vastrel::net
