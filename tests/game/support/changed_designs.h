#pragma once
// The state with its designs' hulls and entries changed in place, so that
// the same ids now name other designs: what tables kept by design id across
// calls must notice.

#include "game/model/game_state.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

inline GameState withChangedDesigns(GameState state) {
    std::vector<Design>& designs = state.designs.edit();
    for (std::size_t i = 0; i + 1 < designs.size(); i += 2) {
        std::swap(designs[i].entries, designs[i + 1].entries);
        if (i % 4 == 0) std::swap(designs[i].hull, designs[i + 1].hull);
    }
    return state;
}

}  // namespace vastrel::game::testing
