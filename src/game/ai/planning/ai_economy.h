#pragma once
// The economy figures the computer players plan with: the coming turn's
// income with the computer bonus counted once, net income after upkeep and
// the construction queues, ship upkeep, and the single-precision percentage
// test their thresholds use.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// 1 for a human empire or an id that names none; else 1, 2, 3 or 5 for the
// game's computer bonus None to High (held to that range).
[[nodiscard]] std::int32_t computerBonusFactor(GameState const& state, EmpireId empire) noexcept;
// 0 Low, 1 Medium, 2 High: the empire's own difficulty when set; else the
// game's for a random player and Medium for any other; Medium for humans.
[[nodiscard]] std::int32_t effectiveDifficulty(GameState const& state, EmpireId empire) noexcept;
// The turn plans are made for: one ahead in a simultaneous game.
[[nodiscard]] std::uint32_t planTurnNumber(GameState const& state) noexcept;

// The five income lines of an economy report: colonies, trade, tariffs
// received, remote mining and other income, which already holds the
// computer bonus.
[[nodiscard]] Resources grossIncome(EconomyReport const& report) noexcept;
// The income of the coming turn from every source. The economy's forecast
// already holds the computer bonus in its other income, so it is summed as
// it stands.
[[nodiscard]] Resources empireIncome(Rules const& rules, GameState const& state, EmpireId empire);
// The income of the empire's last economy summary less its maintenance and
// its construction spending.
[[nodiscard]] Resources netIncome(Rules const& rules, GameState const& state, EmpireId empire);
// Over the empire's colonies: what the first queue item still costs, held to
// the colony's construction rate.
[[nodiscard]] Resources constructionSpending(Rules const& rules, GameState const& state, EmpireId empire);
// The maintenance of the empire's living vehicles, colony ships excepted.
[[nodiscard]] Resources shipUpkeepOf(Rules const& rules, GameState const& state, EmpireId empire);

// value > base * percent / 100 with percent / 100 and the product each
// rounded to a 24-bit significand, ties to even.
[[nodiscard]] bool exceedsPercentOf(std::int64_t value, std::int64_t base, std::int64_t percent);

}  // namespace vastrel::game::ai
