/*
 * Builds vehicles, colonies and steps from plain numbers and sets just the fields its arguments
 * give, so a test that needs another count, facing or name sets it on the result.
 */
#pragma once
// Small hand-made states, steps and logs for the movement log's and the
// replay player's tests.

#include "client/classic/movement/movement_log.h"

#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/model/vehicle.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace vastrel::client::classic::testing {

inline game::EmpireId const kViewer{0};
inline game::EmpireId const kOther{1};

inline game::Location at(std::int32_t system, std::uint8_t x, std::uint8_t y) {
    return game::Location{game::SystemId{system}, game::Sector{x, y}};
}

inline game::VehicleId ship(std::int32_t id) { return game::VehicleId{id}; }

inline game::Vehicle vehicleOf(std::int32_t id, game::EmpireId owner, game::Location location = {}) {
    game::Vehicle vehicle;
    vehicle.id = ship(id);
    vehicle.owner = owner;
    vehicle.location = location;
    return vehicle;
}

// The reference points into state.vehicles, so use it before the next vehicle is added: growth of
// the vector can move its elements.
inline game::Vehicle& addVehicle(game::GameState& state, std::int32_t id, game::EmpireId owner,
                                 game::Location location) {
    return state.vehicles.emplace_back(vehicleOf(id, owner, location));
}

// The object id is the index into colonies, so it must not be negative: id 3 in an empty list
// makes four slots, with 0 to 2 left without a colony.
inline void setColony(game::GameState& state, std::int32_t object, game::EmpireId owner) {
    auto const slot = static_cast<std::size_t>(object);
    if (state.colonies.size() <= slot) state.colonies.resize(slot + 1);
    game::Colony colony;
    colony.planet = game::ObjectId{object};
    colony.owner = owner;
    state.colonies[slot] = std::move(colony);
}

// The first member also becomes the step's vehicle; an empty list leaves that at its default.
inline game::MovementStep stepOf(std::int32_t day, std::initializer_list<std::int32_t> members, game::Location from,
                                 game::Location to) {
    game::MovementStep step;
    step.day = day;
    for (std::int32_t const id : members) step.members.push_back(ship(id));
    if (!step.members.empty()) step.vehicle = step.members.front();
    step.origin = from;
    step.destination = to;
    return step;
}

}  // namespace vastrel::client::classic::testing
