// Stand-ins for the captured-planet rules until they land: merging stacks
// and settling troops as those rules do, and a capture that only changes
// the owner (no reports yet).

#include "game/battle/capture_seams.h"

#include "game/model/colony.h"
#include "game/numbers/saturating.h"

namespace vastrel::game::combat::seams {

void capturePlanet(TurnContext& /*turn*/, Colony& colony, EmpireId captor) {
    if (colony.invader == captor) addUnitStacks(colony.cargo.units, colony.landed_troops);
    colony.owner = captor;
    colony.landed_troops.clear();
    colony.invader = EmpireId::none();
    colony.militia = -1;
}

void addUnitStacks(std::vector<UnitStack>& list, std::span<UnitStack const> stacks) {
    for (UnitStack const& stack : stacks) {
        if (stack.count <= 0) continue;
        bool merged = false;
        for (UnitStack& held : list) {
            if (held.design != stack.design) continue;
            held.count = clampTo32(std::int64_t{held.count} + stack.count);
            merged = true;
            break;
        }
        if (!merged) list.push_back(stack);
    }
}

void settleLandedTroops(Colony& colony, bool join) {
    if (join) addUnitStacks(colony.cargo.units, colony.landed_troops);
    colony.landed_troops.clear();
    colony.invader = EmpireId::none();
    colony.militia = -1;
}

}  // namespace vastrel::game::combat::seams
