#pragma once
// The victory conditions: at the end of every turn the game may become one
// whose current turn is its last, with every empire told why and the best
// score recorded as the winner.

#include <cstdint>

namespace vastrel::game {

struct TurnContext;

// x is at least `percent` percent of y, compared exactly: percent / 100
// and its product with y in Extended arithmetic.
[[nodiscard]] bool scoreShareReached(std::int64_t x, std::int64_t y, std::int32_t percent);
// levels is at least `percent` percent of maximum, compared exactly: the
// whole product maximum x percent divided by 100 in Extended arithmetic.
[[nodiscard]] bool techShareReached(std::int32_t levels, std::int32_t maximum, std::int32_t percent);

// The check made as the game enters `turn` (the state's turn + 1): nothing
// once the game is over or before the "no victory before" turn; otherwise
// the peace counter moves, and unless this is already the last turn a met
// condition makes it the last one.
void checkVictory(TurnContext& context, std::int32_t turn);

}  // namespace vastrel::game
