#pragma once
// The sessions running in the process that have a rules engine, in the
// order they registered. A mod order given outside a turn looks here for a
// session of its game. The registry's lock is held only to add, remove or
// search.

#include "game/model/game_state.h"
#include "game/turn/players.h"

#include <functional>
#include <utility>
#include <vector>

namespace vastrel::sdk {

using RunningSession = std::pair<game::GameState const*, game::Players*>;

void registerSession(game::GameState const* state, game::Players* session);
// Removes the newest entry of the session; the later ones move down.
void deregisterSession(game::Players const* session);
// The newest session of the state for which `accept` is true, or null; the
// search holds the registry's lock.
[[nodiscard]] game::Players* findRunningSession(game::GameState const* state,
                                                std::function<bool(game::Players&)> const& accept = {});
// A copy of the entries, oldest first.
[[nodiscard]] std::vector<RunningSession> runningSessions();

}  // namespace vastrel::sdk
