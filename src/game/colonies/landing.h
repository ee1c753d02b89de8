#pragma once
// What a colonising vehicle's cargo leaves on the planet it founds a colony
// on: its people up to the population limit, then its units kind by kind up
// to the colony's cargo space. What finds no room is lost with the vehicle.

#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <span>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::colonies {

struct PeopleLanded {
    bool carried = false;     // the cargo held more than nothing in people
    std::int64_t moved = 0;   // how many joined the colony
};

// Each group in order joins the colony's people of its race (a new group at
// the end for a race it lacks), as far as the population limit leaves room.
// The colony must be stored in its slot: the limit depends on it.
PeopleLanded landPeople(Rules const& rules, GameState const& state, Colony& colony,
                        std::span<PopulationGroup const> groups);

// Troops first, then fighters, mines, satellites, drones and weapon
// platforms, each stack as many units as the cargo space left holds. True
// when the stacks held some kind of unit of which none landed.
bool landUnits(Rules const& rules, GameState const& state, Colony& colony, std::span<UnitStack const> stacks);

}  // namespace vastrel::game::colonies
