#pragma once
// The options a game is made with and keeps. The setup code owns the rest of
// the record; these are the fields the game-state records and the rules read.

#include <cstdint>
#include <vector>

namespace vastrel::game {

struct GameOptions {
    // Every empire sees everything; also the fill of new objects-known flags.
    bool omnipresent = false;
    // Research cost method: 0, 2 or any other value (see the rules).
    std::int32_t tech_cost = 1;
    // One byte per tech area in table order; 0 forbids the area. Empty allows
    // every area.
    std::vector<std::uint8_t> tech_areas_allowed;
    // Computer players' difficulty (0 to 2), for empires whose own is negative.
    std::int32_t ai_difficulty = 1;
    // Simultaneous turns; false: turn-based.
    bool simultaneous = false;

    friend bool operator==(GameOptions const&, GameOptions const&) = default;
};

}  // namespace vastrel::game
