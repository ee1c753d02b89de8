#pragma once
// The content of a map file: one quadrant with its systems and space objects,
// and the starting points of empires. A game setup may carry one, and a new
// game is then played on it instead of a generated galaxy.

#include "game/model/galaxy.h"
#include "game/model/game_state.h"

#include <string>
#include <vector>

namespace vastrel::game {

struct GalaxyMap {
    std::string name;  // UTF-8
    // Systems by number (their position), objects by id (their position); a
    // system lists its objects' ids in slot order.
    Galaxy galaxy;
    std::vector<StartingPoint> starts;  // in the order they were defined

    friend bool operator==(GalaxyMap const&, GalaxyMap const&) = default;
};

}  // namespace vastrel::game
