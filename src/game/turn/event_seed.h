#pragma once
// The seed of a turn's random events: one draw from the game's generator,
// spread over four words by SplitMix64.

#include "game/numbers/random.h"
#include "game/turn/rules_hooks.h"

namespace vastrel::game {

[[nodiscard]] inline EventSeed drawEventSeed(RandomState& random) noexcept {
    std::uint64_t state = random.next();
    EventSeed seed{};
    for (std::uint64_t& word : seed) {
        word = splitMix64Next(state);
    }
    return seed;
}

}  // namespace vastrel::game
