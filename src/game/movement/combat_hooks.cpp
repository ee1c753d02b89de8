/*
 * Joins movement to the space combat functions, filling both hooks so that CombatHooks::armed
 * holds.
 */
#include "game/movement/combat_hooks.h"

namespace vastrel::game::movement {

CombatHooks defaultCombatHooks() {
    CombatHooks hooks;
    hooks.check = combat::combatExpectedAt;
    hooks.start = combat::startSpaceBattle;
    return hooks;
}

}  // namespace vastrel::game::movement
