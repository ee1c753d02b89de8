#pragma once
// Why a player's troop ships sit out a battle: they land their troops of
// themselves only under a strategy whose movement is Drop Troops, which the
// computer's transports are given and a new design of the player's is not.

#include <string>

namespace vastrel::game::combat {
class TacticalBattle;
}

namespace vastrel::client::classic {

// The line the combat windows show while such ships are on the map, empty
// when there are none.
[[nodiscard]] std::string troopsKeptAboardNote(game::combat::TacticalBattle const& battle);

}  // namespace vastrel::client::classic
