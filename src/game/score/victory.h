#pragma once
// The victory conditions: at the end of every turn the game may become one
// whose current turn is its last, with every empire told why and the best
// score recorded as the winner.

#include "game/model/ids.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

struct GameState;
class Rules;
struct TurnContext;

// x is at least `percent` percent of y, compared exactly: percent / 100
// and its product with y in Extended arithmetic.
[[nodiscard]] bool scoreShareReached(std::int64_t x, std::int64_t y, std::int32_t percent);
// levels is at least `percent` percent of maximum, compared exactly: the
// whole product maximum x percent divided by 100 in Extended arithmetic.
[[nodiscard]] bool techShareReached(std::int32_t levels, std::int32_t maximum, std::int32_t percent);

// How one living empire stands against the conditions that depend on it.
struct EmpireStanding {
    EmpireId empire;
    std::int64_t score = 0;
    bool neutral = false;
    // The best score of the other living empires, when there is another.
    bool hasOther = false;
    std::int64_t bestOther = 0;
    // score x 100 / bestOther, cut toward zero; with no other or no
    // positive other score, 999 for a positive score and else 0.
    std::int64_t percentOfBestOther = 0;
    // Tech levels held and the most open to the empire.
    std::int32_t levels = 0;
    std::int32_t maximum = 0;
    // The conditions met, each only while switched on.
    bool score_met = false;
    bool percent_of_second_met = false;
    bool tech_met = false;
};

// Where the game stands against its victory conditions at `turn`: the
// living empires in the state's order and the conditions of the whole
// game. Reads the state as it is, so the peace counter is the one already
// moved for the turn when the turn engine asks.
struct VictoryStanding {
    std::vector<EmpireStanding> empires;
    bool years_met = false;
    bool peace_met = false;
    // The "no victory before" turn has come, or the condition is off.
    bool delay_passed = true;

    [[nodiscard]] EmpireStanding const* find(EmpireId id) const noexcept;
    // Some met condition ends the game at this turn: the delay has passed
    // and, with percent of second on, a leader stands that far ahead (a
    // score reached or the years passed end nothing alone then).
    [[nodiscard]] bool ends(GameState const& state) const noexcept;
};

[[nodiscard]] VictoryStanding victoryStanding(Rules const& rules, GameState const& state, std::int32_t turn);

// The check made as the game enters `turn` (the state's turn + 1): nothing
// once the game is over or before the "no victory before" turn; otherwise
// the peace counter moves, and unless this is already the last turn a met
// condition makes it the last one.
void checkVictory(TurnContext& context, std::int32_t turn);

}  // namespace vastrel::game
