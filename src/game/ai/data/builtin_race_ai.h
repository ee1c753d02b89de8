#pragma once
// The built-in computer-player record: every section's built-in values, the
// start of every loaded record and what a race without files plays with.

#include "game/ai/data/race_ai_data.h"

namespace vastrel::game::ai {

// Made on the first call and never changed; safe from any thread. When the
// making fails (an allocation), the exception reaches the caller and the
// next call tries again from the beginning.
[[nodiscard]] RaceAiData const& builtInRaceAiData();

}  // namespace vastrel::game::ai
