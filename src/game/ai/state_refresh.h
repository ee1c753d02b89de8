#pragma once
// A planning run's copy of the state brought up to date from the state it
// plans on.

#include "game/model/game_state.h"

namespace vastrel::game::ai {

// Makes `to` equal to `from`, as an assignment does. Most vehicles and
// colonies of the copy kept from the last run are still those of the state
// the next run plans on: each of those records is compared first and copied
// only when it differs, which reads it where a copy would read and write it.
void refreshCopy(GameState& to, GameState const& from);

}  // namespace vastrel::game::ai
