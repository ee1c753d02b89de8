#pragma once
// What a cargo order is about (people, one design or a kind of unit), and the
// ability that launches each kind of unit.

#include "game/abilities/ability.h"
#include "game/commands/seams/immediate_seams.h"
#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/model/orders.h"
#include "game/movement/unit_transfer.h"
#include "game/names/model_names.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

// Fighters, satellites, mines and drones each have the ability that launches
// them; every other type answers Unknown.
[[nodiscard]] AbilityType launchAbilityOf(VehicleType type) noexcept;

// The designs of the cargo's stacks that hold units and match the choice,
// each once, in stack order.
[[nodiscard]] std::vector<std::int32_t> matchingDesigns(Rules const& rules, GameState const& state,
                                                        Cargo const& cargo, UnitChoice const& choice);

}  // namespace vastrel::game

namespace vastrel::game::movement {

// The order's cargo byte as a choice: 0 the order's design, 2 to 7 a kind of
// unit, and 1 or anything else people (no design, not by type).
[[nodiscard]] UnitChoice orderUnitChoice(Order const& order) noexcept;

// Adds the outcome's count to the total and each of its reasons not yet
// merged to the reasons, in order.
void mergeOutcome(std::int64_t& total, std::vector<std::string>& reasons, TransferOutcome const& outcome);

}  // namespace vastrel::game::movement
