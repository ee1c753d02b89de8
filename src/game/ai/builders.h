#pragma once
// The places where the empire builds, and where it scraps what it no longer
// wants: its colonies and its vehicles that carry a space yard.

#include "game/rules/construction.h"

#include <vector>

namespace vastrel::game::ai {

struct AiContext;

// Every colony of the empire and every living vehicle of it whose design
// has a space yard part, by system, colonies before vehicles, then by slot;
// equal keys keep that order.
[[nodiscard]] std::vector<Builder> builders(AiContext& context);

}  // namespace vastrel::game::ai
