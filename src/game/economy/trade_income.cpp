// Trade and tariffs received, gathered from the diplomacy rules.

#include "game/economy/trade_income.h"

#include "game/commands/seams/diplomacy_seams.h"
#include "game/economy/empire_income.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

bool living(GameState const& state, EmpireId id) noexcept {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

std::int64_t positive(std::int64_t value) noexcept { return std::max<std::int64_t>(value, 0); }

Resources each(Resources const& a, Resources const& b, std::int64_t (*f)(std::int64_t, std::int64_t)) noexcept {
    return Resources{f(a.minerals, b.minerals), f(a.organics, b.organics), f(a.radioactives, b.radioactives)};
}

}  // namespace

Resources tributeResources(Rules const& rules, GameState const& state, EmpireId subject) {
    if (!living(state, subject)) return Resources{};
    EmpireId const master = state.overlordOf(subject);
    if (master == subject || !living(state, master)) return Resources{};
    return rules.empireIncome(state, subject).tariffs_out;
}

Resources tributeReceived(Rules const& rules, GameState const& state, EmpireId master) {
    Resources total;
    if (!living(state, master)) return total;
    for (Empire const& other : state.empires) {
        if (other.id == master || !other.isAlive() || state.overlordOf(other.id) != master) continue;
        total = saturatingAdd(total, rules.empireIncome(state, other.id).tariffs_out);
    }
    return total;
}

TradeIncome tradeIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    TradeIncome income;
    if (!living(state, empire)) return income;
    income.received = tributeReceived(rules, state, empire);
    income.gross = income.received;
    for (Empire const& partner : state.empires) {
        if (partner.id == empire || !partner.isAlive()) continue;
        IncomeFigures const trade = tradeWith(rules, state, empire, partner.id);
        income.gross = saturatingAdd(income.gross, trade.resources);
        income.research = saturatingAdd(income.research, trade.research);
        income.intelligence = saturatingAdd(income.intelligence, trade.intelligence);
    }
    return income;
}

Resources pureTrade(TradeIncome const& income) noexcept {
    return each(income.gross, income.received, [](std::int64_t g, std::int64_t r) {
        return positive(g) < positive(r) ? std::int64_t{0} : positive(g) - positive(r);
    });
}

Resources tariffsIn(TradeIncome const& income) noexcept {
    return each(income.gross, income.received,
                [](std::int64_t g, std::int64_t r) { return std::min(positive(r), positive(g)); });
}

}  // namespace vastrel::game
