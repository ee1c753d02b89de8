#pragma once
// What a rebel empire starts with. The founding itself is
// TurnContext::createRebelEmpire (turn_context.h, rebel_empire.cpp).

#include <cstdint>

namespace vastrel::game {

// Four turns of one figure of the rebel colony's output: 0 for a negative
// figure, at most the cap of stores and pools.
[[nodiscard]] std::int64_t rebelStartingStore(std::int64_t turnOutput) noexcept;

}  // namespace vastrel::game
