/*
 * Turns the game state and the answers of the rules into the resource totals that planning weighs.
 * grossIncome is the shared sum: empireIncome feeds it a forecast from the rules, while netIncome
 * feeds it the report stored on the empire, then takes off maintenance and constructionSpending.
 * Totals are built with saturating arithmetic, so extreme amounts stop at the limit instead of
 * wrapping. The state is only read here, and no result is kept between calls.
 */
#include "game/ai/planning/ai_economy.h"

#include "game/economy/empire_maintenance.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>

namespace vastrel::game::ai {
namespace {

// With cost 500 and rate 100, 200 spent gives 100 and 450 spent gives 50; an overspent item gives
// 0, not a negative amount.
std::int64_t costLeft(std::int64_t cost, std::int64_t spent, std::int64_t rate) noexcept {
    return std::min(std::max<std::int64_t>(saturatingSubtract(cost, spent), 0), rate);
}

}  // namespace

Resources grossIncome(EconomyReport const& report) noexcept {
    Resources sum;
    for (Resources const& part :
         {report.colonies, report.trade, report.tariffs_in, report.remote_mining, report.other_income})
        sum = saturatingAdd(sum, part);
    return sum;
}

std::int32_t computerBonusFactor(GameState const& state, EmpireId empire) noexcept {
    return static_cast<std::int32_t>(state.computerBonusFactor(empire));
}

std::int32_t effectiveDifficulty(GameState const& state, EmpireId empire) noexcept {
    return state.effectiveDifficulty(empire);
}

std::uint32_t planTurnNumber(GameState const& state) noexcept {
    return static_cast<std::uint32_t>(state.turn) + (state.options.simultaneous ? 1U : 0U);
}

Resources empireIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    if (state.findEmpire(empire) == nullptr) return {};
    return grossIncome(rules.incomeForecast(state, empire));
}

Resources netIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return {};
    // Nothing floors the result at zero, so spending beyond income shows as a shortfall.
    Resources net = grossIncome(found->economy);
    net = saturatingSubtract(net, rules.empireMaintenance(state, empire));
    return saturatingSubtract(net, constructionSpending(rules, state, empire));
}

Resources constructionSpending(Rules const& rules, GameState const& state, EmpireId empire) {
    Resources sum;
    for (std::optional<Colony> const& colony : state.colonies) {
        // Colony slots can be empty; items behind the front one add nothing.
        if (!colony || colony->owner != empire || colony->queue.items.empty()) continue;
        QueueItem const& first = colony->queue.items.front();
        Resources const cost = rules.queueItemCost(state, first);
        Resources const rate = rules.constructionRate(state, empire, QueueTarget{colony->planet, VehicleId{}});
        // Each resource is capped by its own rate, so one running short does not lower the others.
        sum = saturatingAdd(sum, Resources{costLeft(cost.minerals, first.spent.minerals, rate.minerals),
                                           costLeft(cost.organics, first.spent.organics, rate.organics),
                                           costLeft(cost.radioactives, first.spent.radioactives, rate.radioactives)});
    }
    return sum;
}

Resources shipUpkeepOf(Rules const& rules, GameState const& state, EmpireId empire) {
    // Colony ships are spent on arrival: planning treats them as free.
    return empireMaintenanceLessColonyShips(rules, state, empire);
}

bool exceedsPercentOf(std::int64_t value, std::int64_t base, std::int64_t percent) {
    Extended const share = roundToSingle(Extended::fromInteger(percent) / Extended::fromInteger(100));
    // Rounding can decide the test: at 100 percent, base 16777217 becomes 16777216, so an equal
    // value exceeds it.
    Extended const product = roundToSingle(Extended::fromInteger(base) * share);
    return Extended::fromInteger(value) > product;
}

}  // namespace vastrel::game::ai
