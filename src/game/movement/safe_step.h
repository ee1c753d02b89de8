#pragma once
// The next sector a mover takes toward a target sector of its own system,
// steering around what its empire considers unsafe; draws from the game's
// generator only to choose a way around.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"

#include <optional>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

class VehiclePlaces;

// At most this many candidates are tried before giving up.
inline constexpr std::int32_t kSafeStepTries = 10;

// Unsafe for the empire: a tagged minefield it avoids, a damaging object, a
// detected hostile colony or a detected living hostile vehicle in the sector.
// The vehicles are found through `places` when one is given (it must be up
// to date with the state), else by a look at all of them.
[[nodiscard]] bool sectorUnsafe(Rules const& rules, GameState const& state, EmpireId empire, Location const& at,
                                VehiclePlaces* places = nullptr);

// One neighbouring sector of the origin, or none when every try was unsafe.
// A target one step away is taken whatever lies there.
[[nodiscard]] std::optional<Sector> safeStepToward(Rules const& rules, GameState const& state, EmpireId empire,
                                                   Location origin, Sector target, Random& random,
                                                   VehiclePlaces* places = nullptr);

}  // namespace vastrel::game::movement
