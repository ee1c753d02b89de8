#pragma once
// The designs and ships a new game's empires start with, once every empire
// has its homeworld: the designs their setups carry (an empire file's), and
// ships of the types a lesson asks for. The built-in computer player's
// designs come between the two (ai's createStartingDesigns). Nothing here
// draws a random number or refuses the game.

#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

// Empire by empire in setup order, each setup design that fits the data set
// (its hull, components and mounts exist), has a name and passes the design
// check for no particular empire becomes the empire's: its name made unique
// among all designs, its strategy kept when the empire has that position
// (else 0), its created turn kept, everything it earned in play afresh.
// Other designs are dropped without a trace.
void addSetupDesigns(Rules const& rules, GameState& state, GameSetup const& setup);

// The design type a starting ship of `wanted` is built from: "Colony"
// becomes the colony type of the race's native surface ("Colony (Ice)",
// "Colony (Rock)" or "Colony (Gas)"); any other text stands.
[[nodiscard]] std::string startingShipType(std::string_view wanted, std::string_view nativeSurface);

// For each empire that has a list, one ship per listed type, in order, of
// the empire's newest design of that type still in use (the first listed on
// equal turns), at its homeworld (`homeworlds` by empire id), undamaged and
// with full supply. A type the empire has no design for gives no ship.
void addStartingShips(Rules const& rules, GameState& state,
                      std::vector<std::vector<std::string>> const& startingShips,
                      std::span<ObjectId const> homeworlds);

}  // namespace vastrel::game
