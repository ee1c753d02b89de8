// The two side phases of a battle that the tactical battle fills in: a
// commanded side's turn opened for its orders, and a side played by a
// script. Until then a commanded side is only prepared and no script plays.

#include "game/battle/battle.h"
#include "game/battle/threat_map.h"

namespace vastrel::game::combat {

void Battle::beginWindowPhase() {
    phase = BattlePhase::AwaitingOrders;
    computeThreatMap(*this, currentActor);
    actDrones(currentActor);
    moveSeekers(currentActor);
}

bool Battle::scriptPlaysPhase(EmpireId) { return false; }

}  // namespace vastrel::game::combat
