#pragma once
// What the vehicle actions and the order commands borrow from research and
// the movement rules. Each is a thin function forwarding to the subsystem
// that owns the rule (seams.cpp), so the actions depend on one small header
// rather than on those subsystems' own.

#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::seams {

// Analysing a vehicle raises the empire's level in a tech area by one when
// the area exists and is open to the empire, with the research messages.
void learnByAnalysis(Rules const& rules, GameState& state, EmpireId empire, std::uint32_t area);

// Satellites, mines and drones always; ships and bases with a working
// Self-Destruct ability; other units never.
[[nodiscard]] bool canSelfDestruct(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// A colony of the empire, or of an empire allied to it, in the sector
// generates supply.
[[nodiscard]] bool resupplyAt(Rules const& rules, GameState const& state, EmpireId empire, Location const& location);

// "the {} system, sector ({}, {})"; a system the galaxy lacks is "?".
[[nodiscard]] std::string locationText(Galaxy const& galaxy, Location const& location);

}  // namespace vastrel::game::seams
