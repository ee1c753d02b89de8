// Launching and recovering units by a tactical order. A stand-in until
// launching in battle lands: such orders are refused and change nothing.

#include "game/battle/battle.h"

namespace vastrel::game::combat {

std::string Battle::checkLaunchOrder(TacticalOrder const& /*order*/) const {
    return "Launching and recovering by order is not available yet.";
}

void Battle::applyLaunchOrder(TacticalOrder const& /*order*/) {}

}  // namespace vastrel::game::combat
