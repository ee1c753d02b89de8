// Trade and tariffs received, gathered from the diplomacy rules.

#include "game/economy/trade_income.h"

#include "game/diplomacy/trade_and_tribute.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

std::int64_t positive(std::int64_t value) noexcept { return std::max<std::int64_t>(value, 0); }

Resources each(Resources const& a, Resources const& b, std::int64_t (*f)(std::int64_t, std::int64_t)) noexcept {
    return Resources{f(a.minerals, b.minerals), f(a.organics, b.organics), f(a.radioactives, b.radioactives)};
}

}  // namespace

// The ledger lives for this call only, so nothing it works out carries over to the next empire.
TradeIncome tradeIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    TradeLedger ledger(rules, state);
    return tradeIncome(rules, state, empire, ledger);
}

TradeIncome tradeIncome(Rules const& /*rules*/, GameState const& state, EmpireId empire, TradeLedger& ledger) {
    TradeIncome income;
    Empire const* const self = state.findEmpire(empire);
    if (self == nullptr || !self->isAlive()) return income;
    // The tributes come first because the gross figure is built from them.
    income.received = ledger.tributeReceived(empire);
    income.gross = ledger.resourcesFromTrade(empire, income.received);
    income.research = ledger.researchFromTrade(empire);
    income.intelligence = ledger.intelFromTrade(empire);
    return income;
}

// A gross of 100 with 30 received leaves 70; a gross of 20 with 30 received leaves 0, not -10.
Resources pureTrade(TradeIncome const& income) noexcept {
    return each(income.gross, income.received, [](std::int64_t g, std::int64_t r) {
        return positive(g) < positive(r) ? std::int64_t{0} : positive(g) - positive(r);
    });
}

// Capping at the gross makes this and pureTrade add up to the gross, read as 0 when negative: 100
// and 30 split into 70 and 30, 20 and 30 into 0 and 20.
Resources tariffsIn(TradeIncome const& income) noexcept {
    return each(income.gross, income.received,
                [](std::int64_t g, std::int64_t r) { return std::min(positive(r), positive(g)); });
}

}  // namespace vastrel::game
