// The default handlers of every order kind, one line each.

#include "game/movement/order_handlers.h"

#include "game/movement/movement_context.h"

namespace vastrel::game::movement {

OrderHandlers defaultOrderHandlers() {
    OrderHandlers handlers;
    // Moving toward a destination.
    handlers.moveTo = [](MovementContext& c, Mover& m, Order const& o, Location d) { return c.moveTo(m, o, d); };
    // Orders that lead to a target and act on it.
    handlers.warpThrough = [](MovementContext& c, Mover& m, Order& o) { return c.warpThrough(m, o); };
    handlers.attack = [](MovementContext& c, Mover& m, Order& o) { return c.attack(m, o); };
    handlers.seek = [](MovementContext& c, Mover& m, Order& o) { return c.seek(m, o); };
    handlers.joinFleetOrder = [](MovementContext& c, Mover& m, Order& o) { return c.joinFleetOrder(m, o); };
    handlers.colonize = [](MovementContext& c, Mover& m, Order& o) { return c.colonize(m, o); };
    // Cargo and unit orders.
    handlers.cargoOrder = [](MovementContext& c, Mover& m, Order& o) { return c.cargoOrder(m, o); };
    // Orders carried out in place and colony orders.
    handlers.sentry = [](MovementContext& c, Mover& m, Order&) { return c.sentry(m); };
    handlers.sweepMines = [](MovementContext& c, Mover& m, Order&) { return c.sweepMines(m); };
    handlers.stellarManipulation = [](MovementContext& c, Mover& m, Order& o) {
        return c.stellarManipulationOrder(m, o);
    };
    handlers.useComponent = [](MovementContext& c, Mover& m, Order const& o) { c.useComponent(m.actor, m.fleet, o); };
    handlers.selfDestruct = [](MovementContext& c, Mover& m, Order&) { return c.selfDestruct(m); };
    handlers.vehicleActionOrder = [](MovementContext& c, Mover& m, Order& o) { return c.vehicleActionOrder(m, o); };
    handlers.convertResources = [](MovementContext& c, Mover& m, Order const& o) { c.convertResources(m, o); };
    handlers.abandonPlanet = [](MovementContext& c, Mover& m, Order& o) { return c.abandonPlanet(m, o); };
    return handlers;
}

}  // namespace vastrel::game::movement
