#pragma once
// Designs by id. Vehicles, stacks and cargo of a decoded state name designs
// by number, and a query must never read past the design list.

#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game::detail {

[[nodiscard]] inline Design const* designAt(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

}  // namespace vastrel::game::detail
