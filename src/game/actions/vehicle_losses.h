#pragma once
// Carrying out a Scrap-window action that has passed its checks: refunds and
// payments, the design counters, the vehicle's new state and the owner's
// log entries. Nothing here checks again: the callers check first, so that
// no payment or loss happens for an action the checks refuse.

#include "game/actions/vehicle_action.h"
#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

// Scrap, Analyze, SelfDestruct and FireOn leave the vehicle dead (count 0,
// no stacks) in the state; the caller removes the dead. `design` is the new
// design of a retrofit.
void reportVehicleLoss(Rules const& rules, GameState& state, Vehicle& vehicle, VehicleAction action,
                       std::int32_t design);

// Refits the vehicle to the design, paying only when the new design adds
// components; added components start destroyed and work once repaired.
void retrofitVehicle(Rules const& rules, GameState& state, Vehicle& vehicle, std::int32_t design);

}  // namespace vastrel::game
