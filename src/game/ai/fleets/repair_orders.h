#pragma once
// Damaged ships leave their fleets and go to the nearest space yard that
// can take them.

#include "game/numbers/extended.h"

#include <cstdint>

namespace vastrel::game::ai {

struct AiContext;

// The broken parts a design of `entries` parts carries before it goes for
// repair: the share of the entries, rounded half to even.
[[nodiscard]] std::int64_t repairAllowance(std::int64_t entries, Extended const& share);

// AiContext::planResupplyOrRepair with repair.
void planRepairs(AiContext& context);

}  // namespace vastrel::game::ai
