#pragma once
// Where a new game's galaxy takes its random numbers from: the game's master
// generator, seeded by the setup's seed, gives one draw that seeds the
// galaxy's own generator. The setup screens' preview of the quadrant takes
// the same path, so that it shows the galaxy a game of that seed is played
// on (as long as no rules mod draws before the galaxy is made).

#include "game/numbers/random.h"

#include <cstdint>

namespace vastrel::game {

// The master generator of a new game of this seed.
[[nodiscard]] inline Random newGameRandom(std::uint64_t seed) noexcept { return RandomState::fromSeed(seed); }

// The galaxy's generator, seeded through SplitMix64 by the master's next
// output; the master steps on by that one draw.
[[nodiscard]] inline Random galaxyRandom(Random& master) noexcept { return RandomState::fromSeed(master.next()); }

// The master's first output for this seed: what galaxyRandom seeds the
// galaxy of a game of this seed from when nothing drew before it.
[[nodiscard]] inline std::uint64_t firstGameDraw(std::uint64_t seed) noexcept {
    Random master = newGameRandom(seed);
    return master.next();
}

}  // namespace vastrel::game
