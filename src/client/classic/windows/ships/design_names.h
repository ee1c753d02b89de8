#pragma once
// Design names as the designer checks and proposes them. A name counts
// byte for byte, letter case included, as the engine's design commands
// count it (game::GameState::designNameUsed).

#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
struct Empire;
struct GameState;
}

namespace vastrel::client::classic {

// Some design of the empire's, or any design an empire lists, has the name.
[[nodiscard]] bool designNameTaken(game::GameState const& state, game::Empire const& empire, std::string_view name);

// The same with the design `skip` left out (-1 leaves none out): what an
// EditDesign of that design would be refused for, so that keeping an edited
// design's own name is allowed. Ids outside the design table are ignored.
[[nodiscard]] bool designNameUsedByOther(game::GameState const& state, game::Empire const& empire,
                                         std::string_view name, std::int32_t skip);

// The name Upgrade proposes: the base (the name less a trailing " " and
// numeral I to XXXIX) with the next free numeral up to XXXIX, then with the
// first free plain number from 40.
[[nodiscard]] std::string upgradedDesignName(game::GameState const& state, game::Empire const& empire,
                                             std::string_view name);

}  // namespace vastrel::client::classic
