#include "game/movement/combat_hooks.h"

namespace vastrel::game::combat {

void startSpaceBattle(TurnContext&, Location, std::span<VehicleId const>, BattleCheck const&) {}

}  // namespace vastrel::game::combat

namespace vastrel::game::movement {

CombatHooks defaultCombatHooks() {
    CombatHooks hooks;
    hooks.check = combat::combatExpectedAt;
    hooks.start = combat::startSpaceBattle;
    return hooks;
}

}  // namespace vastrel::game::movement
