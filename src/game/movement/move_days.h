#pragma once
// How often a vehicle steps in a simultaneous turn: the day increment of its
// movement points, the days it steps on, the steps per turn, and the movement
// points every vehicle starts a turn with (a fleet at its slowest member's).

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/numbers/extended.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

inline constexpr std::int32_t kMovementDays = 30;

// A day accumulator holds what a double-precision variable would: every
// change is an Extended sum rounded once more to 53 bits.
using DayAccumulator = Extended;

// m / 30 rounded to 64 bits.
[[nodiscard]] Extended dayIncrement(std::int32_t movement);
// round53(accumulator + m / 30).
[[nodiscard]] DayAccumulator addDay(DayAccumulator accumulator, std::int32_t movement);
// round53(accumulator - 1).
[[nodiscard]] DayAccumulator takeStepFrom(DayAccumulator accumulator);
// A non-zero value is significand * 2^exponent with the top bit set, so it
// is 1 or more exactly when its exponent is -63 or more. Inline: the day
// loop asks it of every vehicle every day.
[[nodiscard]] inline bool canStep(DayAccumulator accumulator) noexcept {
    return !accumulator.negative && accumulator.significand != 0 && accumulator.exponent >= -63;
}
// One step taken when the accumulator holds a whole one (takeStepFrom);
// false, and nothing changed, below 1. Inline: every member of every mover
// is charged a step.
inline bool spendStep(DayAccumulator& accumulator) {
    if (!canStep(accumulator)) return false;
    accumulator = takeStepFrom(accumulator);
    return true;
}
// Extra movement points: round53(accumulator + n), n taken exactly.
void addPoints(DayAccumulator& accumulator, std::int32_t points);

// The days (ascending, 1 to 30) on which a vehicle with this movement steps:
// by the accumulator as the movement phase keeps it, or, without extended,
// by a whole-number sum that steps each time it reaches 30.
[[nodiscard]] std::vector<std::int32_t> moveDays(std::int32_t movement, bool extended);

// Steps in one turn: the movement itself in a turn-based game, the number of
// moveDays (movement capped at 31) in a simultaneous one; 0 for none.
[[nodiscard]] std::int32_t movesPerTurn(GameState const& state, std::int32_t movement);

using MovementPoints = std::vector<std::pair<VehicleId, std::int32_t>>;

// (vehicle, points) by vehicle id: every living vehicle (of the empire when
// one is given) at its current speed, then every fleet's members at the
// smallest value among them.
[[nodiscard]] MovementPoints turnMovementPoints(Rules const& rules, GameState const& state,
                                                std::optional<EmpireId> empire);
[[nodiscard]] MovementPoints empireMovementPoints(Rules const& rules, GameState const& state, EmpireId empire);

// Sets the vehicles' movement points from the list.
void applyMovementPoints(GameState& state, MovementPoints const& points);

}  // namespace vastrel::game::movement
