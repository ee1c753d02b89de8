#pragma once
// A design by the number a vehicle or a design list names it by; null for a
// number past the state's designs, so that no list reads outside them.

#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::client::classic {

[[nodiscard]] inline game::Design const* designAt(game::GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

}  // namespace vastrel::client::classic
