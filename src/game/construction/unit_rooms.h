#pragma once
// Where newly built units are stowed: the builder's own cargo first, then
// the empire's other colonies and living ships and bases in the builder's
// sector, in slot order, each with the space it has left.

#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/rules/construction.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::construction {

struct CargoRoom {
    Cargo* cargo = nullptr;
    std::int64_t free = 0;  // capacity less what the cargo uses; below 0 when overfull
};

// The rooms of the builder's sector, in the order they are filled. The
// pointers stay good while no colony slot or vehicle is added.
[[nodiscard]] std::vector<CargoRoom> unitRooms(Rules const& rules, GameState& state, EmpireId empire,
                                               Builder const& builder);

// The rooms for `units` units of `size` each, as unitRooms gives them but
// for the rooms the units would not reach: only the builder's own when it
// has space for all of them.
[[nodiscard]] std::vector<CargoRoom> unitRoomsFor(Rules const& rules, GameState& state, EmpireId empire,
                                                  Builder const& builder, std::int32_t units, std::int64_t size);

// Puts one unit of the design into the first room with space for it and
// counts that space taken; false when no room has it.
bool stowUnit(std::vector<CargoRoom>& rooms, std::int32_t design, std::int64_t size);

}  // namespace vastrel::game::construction
