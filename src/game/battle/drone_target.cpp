// Where a drone group aims. A stand-in until the drones' own rules land:
// the group keeps no target, so it does not ram.

#include "game/battle/battle.h"

namespace vastrel::game::combat {

void Battle::chooseDroneTarget(std::int32_t index) {
    Piece& group = pieces.at(static_cast<std::size_t>(index));
    group.droneTarget = -1;
    group.droneTargetOwner = EmpireId::none();
    group.droneTargetByOrder = 0;
}

}  // namespace vastrel::game::combat
