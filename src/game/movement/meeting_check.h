#pragma once
// Whether a jump's arrival may bring two empires to meet: the contact check
// that follows it looks at every colony slot and every vehicle of the game,
// while two empires meet only where both stand, and most systems a jump
// ends in hold nobody but the jumping empire.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/movement/vehicle_places.h"

namespace vastrel::game::movement {

// Some living vehicle (as the kept places find it) or some colony on an
// object of the system belongs to a known empire other than `empire`. When
// not, no empire but `empire` is present there. The places must know every
// move of the state's vehicles since they were last forgotten.
[[nodiscard]] bool othersPresentIn(GameState const& state, VehiclePlaces& places, SystemId system, EmpireId empire);

}  // namespace vastrel::game::movement
