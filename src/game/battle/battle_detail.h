#pragma once
// Small lookups the battle's own files share; not for use outside battle/.

#include "game/model/design.h"
#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::game::combat::detail {

// Null for -1 and numbers beyond the design list.
[[nodiscard]] inline Design const* designAt(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

}  // namespace vastrel::game::combat::detail
