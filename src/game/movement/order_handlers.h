#pragma once
// The handlers the order dispatcher hands an order to, one per kind of
// handler, set in defaultOrderHandlers (order_handlers.cpp); tests may
// replace any of them on a context. A handler a test leaves unset makes the
// dispatcher keep the order and the mover wait (outcome 7), so nothing is
// lost.

#include "game/model/location.h"
#include "game/model/orders.h"

#include <functional>

namespace vastrel::game::movement {

class MovementContext;
struct Mover;

// Answers an outcome code (0 to 9) for the order.
using OrderHandler = std::function<int(MovementContext&, Mover&, Order&)>;
// Move To and Move To Waypoint: the order and where it goes.
using MoveHandler = std::function<int(MovementContext&, Mover&, Order const&, Location destination)>;
// Handlers whose order is finished whatever they did (outcome 0).
using FinishingHandler = std::function<void(MovementContext&, Mover&, Order const&)>;

struct OrderHandlers {
    MoveHandler moveTo;                  // Move To, and Move To Waypoint once its waypoint is known
    OrderHandler warpThrough;            // Warp Through
    OrderHandler attack;                 // Attack
    OrderHandler seek;                   // Seek
    OrderHandler joinFleetOrder;         // Join Fleet
    OrderHandler colonize;               // Colonize (may mark the order's first visit)
    OrderHandler sentry;                 // Sentry
    OrderHandler cargoOrder;             // Load and Drop Cargo; Launch and Recover Units (colonies too)
    OrderHandler sweepMines;             // Sweep Mines
    FinishingHandler useComponent;       // Use Component: the mover's actor vehicle and fleet act
    OrderHandler stellarManipulation;    // Stellar Manipulation
    OrderHandler selfDestruct;           // Self-Destruct
    OrderHandler vehicleActionOrder;     // Scrap, analyze, mothball, unmothball, retrofit, fire on
    FinishingHandler convertResources;   // Convert Resources (colonies)
    OrderHandler abandonPlanet;          // Abandon Planet (colonies)
};

// The handlers built so far.
[[nodiscard]] OrderHandlers defaultOrderHandlers();

}  // namespace vastrel::game::movement
