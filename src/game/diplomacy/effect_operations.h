#pragma once
// The building blocks the outcomes of intelligence projects and random
// events use on ships, cargo, colonies and the message list. Every random
// choice draws from the generator the caller passes, exactly as written
// here: the draws are part of the game's course.
//
// The operations that belong to a record are members declared with it:
// GameState::leaveFleetIfAny and addObjectToSystem (game_state.h),
// Rules::destroyCargoUnits, hasNoPlagues and plagueProtection (rules.h),
// TurnContext::loseVehicleToEvent (turn_context.h); all defined in
// effect_operations.cpp.

#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/numbers/random.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {

class Rules;

// The hit points of one unit of a design, by design id.
using DesignHitPoints = std::function<std::int64_t(std::int32_t design)>;

// What every loss of a vehicle shares, whatever caused it: each of its unit
// stacks, and with `cargoToo` each stack in its cargo, is added to its
// design's lost count; then the vehicle is dead (count 0, no stacks) but
// stays in the vehicle list. Nothing for a vehicle already dead.
void countVehicleLost(GameState& state, Vehicle& vehicle, bool cargoToo);

// The ids in the empire's design list, in its order, that name a design of
// the state whose hull makes units exactly when `units` (a hull the data
// set lacks makes ships).
[[nodiscard]] std::vector<std::int32_t> designsOfKind(Rules const& rules, GameState const& state, EmpireId empire,
                                                      bool units);

// Up to 20 picks of a stack (a draw below the number of stacks when there
// are two or more), each taking one unit whose hit points the budget still
// covers; the budget is the damage, at most 50,000. Empty stacks are
// removed. How many units were destroyed.
std::int64_t destroyCargoUnits(GameState& state, UnitStacks& stacks, std::int64_t damage,
                               Random& random, DesignHitPoints const& hitPoints);

// The position of the first largest value above 0; none when no value is.
[[nodiscard]] std::optional<std::size_t> mostIndex(std::span<std::int64_t const> counts) noexcept;

// Takes up to `amount` from the groups in order (a negative group gives
// nothing), then removes every group left at 0 or below. What was taken.
std::int64_t takePopulation(PopulationGroups& groups, std::int64_t amount);

// Removes the messages between a and b, either way, sent this turn or the
// turn before; the others keep their order. How many went.
std::size_t dropRecentMessages(GameState& state, EmpireId a, EmpireId b);

}  // namespace vastrel::game
