#pragma once
// The human's two ships of a small game of the sample data set as the order
// and name windows' tests use them: orders of their own, a fleet of both,
// waypoints, a unit group and a ship of the other empire.

#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/movement/movement_queries.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic::shipstest {

// A Move To `steps` sectors (1 to 6) across from the place, toward the
// middle of the grid.
inline game::Order moveOrderFrom(game::Location place, std::uint8_t steps) {
    game::Order order;
    order.kind = game::movement::kOrderMoveTo;
    order.location = place;
    std::uint8_t const x = place.sector.x;
    order.location.sector.x = static_cast<std::uint8_t>(x >= 6 ? x - steps : x + steps);
    return order;
}

inline std::vector<game::VehicleId> shipsOf(ClassicSession const& session) {
    return testing::vehiclesOf(session.state, session.empire);
}

inline game::FleetId fleetOfBoth(ClassicSession& session, std::string name) {
    std::vector<game::VehicleId> const ships = shipsOf(session);
    game::Fleet made;
    made.owner = session.empire;
    made.name = std::move(name);
    made.location = session.state.findVehicle(ships.at(0))->location;
    game::Fleet& fleet = session.state.addFleet(made);
    fleet.add(*session.state.findVehicle(ships.at(0)));
    fleet.add(*session.state.findVehicle(ships.at(1)));
    return fleet.id;
}

inline void setWaypoint(ClassicSession& session, std::size_t slot, std::string name) {
    game::Empire& empire = *session.state.findEmpire(session.empire);
    game::Vehicle const& first = *session.state.findVehicle(shipsOf(session).at(0));
    empire.waypoints.at(slot) = game::Waypoint{std::move(name), first.location, 1};
}

// A vehicle of the other empire, of the human's first ship's design.
inline game::VehicleId foreignShip(ClassicSession& session) {
    game::EmpireId const other{session.empire.value == 0 ? 1 : 0};
    game::Vehicle const& first = *session.state.findVehicle(shipsOf(session).at(0));
    game::Vehicle& made = session.rules->createVehicle(session.state, other, first.design, first.location, -1);
    made.name = "Stranger";
    return made.id;
}

}  // namespace vastrel::client::classic::shipstest
