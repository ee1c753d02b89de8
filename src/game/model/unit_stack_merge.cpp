// Merging unit stacks: troops landing on a planet, a captor's troops joining
// its garrison, a planet's units counted lost in a battle.

#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/numbers/saturating.h"

#include <algorithm>

namespace vastrel::game {

void addUnitStacks(UnitStacks& stacks, std::span<UnitStack const> added) {
    // The added stacks may be part of the list itself.
    UnitStacks const adding(added.begin(), added.end());
    for (UnitStack const& stack : adding) {
        if (stack.count <= 0) continue;
        auto const same = std::find_if(stacks.begin(), stacks.end(),
                                       [&](UnitStack const& each) { return each.design == stack.design; });
        if (same == stacks.end()) {
            stacks.push_back(stack);
        } else {
            same->count = clampTo32(std::int64_t{same->count} + stack.count);
        }
    }
}

void Colony::settleLandedTroops(bool join) {
    if (join) addUnitStacks(cargo.units, landed_troops);
    landed_troops.clear();
    invader = EmpireId::none();
    militia = -1;
}

}  // namespace vastrel::game
