#pragma once
// Whether two combat strategies are the same, as operator== answers: every
// fire plan looks its strategy's kept target lists up by it, and the
// defaulted comparison calls the C library once per array and walks the
// criteria byte by byte. Here the arrays are compared as whole runs of a
// known size, which the compiler writes out, and the name (the one call
// left) last.

#include "game/combat/strategies.h"

#include <cstring>

namespace vastrel::game::combat {

// A member added to CombatStrategy must be compared below as well.
static_assert(sizeof(CombatStrategy) == 152, "compare the new member of CombatStrategy in sameTargetStrategy");

[[nodiscard]] inline bool sameTargetStrategy(CombatStrategy const& a, CombatStrategy const& b) noexcept {
    auto const sameRun = [](auto const& x, auto const& y) {
        static_assert(sizeof x == sizeof y);
        return std::memcmp(x.data(), y.data(), sizeof x) == 0;
    };
    return a.primaryMovement == b.primaryMovement && a.secondaryMovement == b.secondaryMovement &&
           sameRun(a.targeting, b.targeting) && a.useTypePriorityFirst == b.useTypePriorityFirst &&
           sameRun(a.typePriority, b.typePriority) && sameRun(a.dontFireOn, b.dontFireOn) &&
           sameRun(a.breakFormation, b.breakFormation) &&
           a.fightersLaunchGroupAmount == b.fightersLaunchGroupAmount && a.dronesPerTarget == b.dronesPerTarget &&
           a.damagePercentPerShip == b.damagePercentPerShip && a.damagePercentPerPlanet == b.damagePercentPerPlanet &&
           a.damagePercentPerFighterGroup == b.damagePercentPerFighterGroup &&
           a.damagePercentPerSatelliteGroup == b.damagePercentPerSatelliteGroup &&
           a.damageUntilAllWeaponsGone == b.damageUntilAllWeaponsGone && a.name == b.name;
}

}  // namespace vastrel::game::combat
