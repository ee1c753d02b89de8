#pragma once
// The movement phase of a simultaneous turn: 30 days, actors in slot order,
// the day's battles, and the movement points the turn starts and ends with.

#include "game/model/ids.h"
#include "game/movement/combat_hooks.h"
#include "game/movement/movement_context.h"

namespace vastrel::game {
struct TurnContext;
}

namespace vastrel::game::movement {

// The orders are carried out through the dispatcher.
void runMovementDays(TurnContext& turn, CombatHooks const& hooks, OrderDispatcher dispatcher = carryOutOrders);

// Every living vehicle's movement points from turnMovementPoints.
void resetMovementPoints(TurnContext& turn);
// The same for one empire's vehicles (a player turn's start).
void resetEmpireMovementPoints(TurnContext& turn, EmpireId empire);

}  // namespace vastrel::game::movement
