// vastrel-server bot: a scripted network player for tests. It joins a hosted
// game, readies up and writes one checkable note on its home system each
// turn, and ends once the game has advanced the turns it was asked for.
#pragma once

#include "game/model/game_state.h"

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::server {

// The arguments after "bot"; the exit code.
[[nodiscard]] int runTestBot(std::span<std::string const> arguments);

// The system of the empire's last homeworld colony in object order; 0 when
// it has none.
[[nodiscard]] std::uint32_t homeSystemOf(game::GameState const& state, std::int32_t empire);

// The empire's note on that system is exactly the text.
[[nodiscard]] bool noteArrived(game::GameState const& state, std::int32_t empire, std::uint32_t system,
                               std::string const& note);

}  // namespace vastrel::server
