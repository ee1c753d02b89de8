#pragma once
// What a cargo order is about (people, one design or a kind of unit), and the
// ability that launches each kind of unit.

#include "game/abilities/ability.h"
#include "game/model/orders.h"
#include "game/movement/unit_transfer.h"
#include "game/names/model_names.h"

namespace vastrel::game {

// Fighters, satellites, mines and drones each have the ability that launches
// them; every other type answers Unknown.
[[nodiscard]] AbilityType launchAbilityOf(VehicleType type) noexcept;

}  // namespace vastrel::game

namespace vastrel::game::movement {

// The order's cargo byte as a choice: 0 the order's design, 2 to 7 a kind of
// unit, and 1 or anything else people (no design, not by type).
[[nodiscard]] UnitChoice orderUnitChoice(Order const& order) noexcept;

}  // namespace vastrel::game::movement
