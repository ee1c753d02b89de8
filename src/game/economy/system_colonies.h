#pragma once
// An empire's colonies in one system, visited in place: what
// GameState::empireColoniesIn lists, in the same order, for the economy's
// questions that every colony asks of its system and that only need to look.

#include "game/model/game_state.h"

namespace vastrel::game::economy {

// Calls `visit` with each colony of the empire in the system, in the order
// of the system's objects, until it answers true; answers whether one did.
template <typename Visit>
bool anyEmpireColonyIn(GameState const& state, EmpireId empire, SystemId system, Visit&& visit) {
    System const* const where = state.findSystem(system);
    if (where == nullptr) return false;
    for (ObjectId const object : where->objects) {
        Colony const* const colony = state.findColony(object);
        if (colony != nullptr && colony->owner == empire && visit(*colony)) return true;
    }
    return false;
}

}  // namespace vastrel::game::economy
