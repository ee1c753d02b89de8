#pragma once
// What the queue commands borrow from the construction rules of the end of
// turn. The construction phase owns these definitions; until it exists they
// live here, thin and in one place, so that moving them later touches no
// caller.

#include "game/model/colony.h"
#include "game/model/construction_queue.h"

#include <cstdint>

namespace vastrel::game {

class Rules;

// A queue item that upgrades the colony's facilities to the given one: kind
// upgrade, no design, nothing spent, and as its count the number of the
// colony's facilities of the same family at a lower level (0 when the data
// set has no such facility).
[[nodiscard]] QueueItem makeUpgradeItem(Rules const& rules, Colony const& colony, std::uint32_t facility);

}  // namespace vastrel::game
