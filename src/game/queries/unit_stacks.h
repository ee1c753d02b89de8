#pragma once
// The units a group holds, by design. A group of one design lists no stacks
// and holds `count` units of its own design; the three ways of changing the
// stacks are members of GameState (setUnitStacks, addUnits, takeUnits).

#include "game/model/game_state.h"
#include "game/model/vehicle.h"

#include <vector>

namespace vastrel::game {

// Nothing when the count is 0 or less; the group's own design and count when
// it lists no stacks; otherwise the stacks as stored.
[[nodiscard]] UnitStacks unitStacks(Vehicle const& group);

// One stack seen as a vehicle of its own: the group's id, owner, name,
// place, supply and status with the stack's design and count, undamaged.
[[nodiscard]] Vehicle stackVehicle(GameState const& state, Vehicle const& group, UnitStack const& stack);

}  // namespace vastrel::game
