// Playing a battle to its end from a list of tactical orders: how a finished
// tactical battle is closed and how a player's answer is fought again in the
// turn. Each order goes to the phase it was given in, because the list holds
// the phase ends too; with no orders left, the next window phase hands the
// rest of the battle to the computer.

#include "game/battle/battle.h"

namespace vastrel::game::combat {

BattlePhase Battle::playToEnd(std::span<TacticalOrder const> orders) {
    run(false);
    std::size_t next = 0;
    while (phase != BattlePhase::Over) {
        if (phase == BattlePhase::Running) {
            run(false);
            continue;
        }
        if (next < orders.size()) {
            giveOrder(orders[next++]);  // a refused order is dropped
            continue;
        }
        TacticalOrder resolve;
        resolve.kind = TacticalOrder::ResolveCombat;
        resolve.empire = currentActor;
        resolve.on = true;
        if (!giveOrder(resolve).empty()) {
            // Only a phase with nobody to give orders refuses it; no order
            // can move such a battle on, so it ends here.
            phase = BattlePhase::Over;
        }
    }
    return phase;
}

}  // namespace vastrel::game::combat
