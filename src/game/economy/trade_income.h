#pragma once
// What an empire gains from its trade partners and its subjects, as the
// trade step and the economy summaries count it. A subject's tariffs reach
// its master in the subject's own income phase; the trade step adds only
// pure trade, so that no tariff is counted twice. The figures come from
// the diplomacy rules (Rules::resourcesFromTrade and its kin).

#include "game/model/economy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>

namespace vastrel::game {

class Rules;
class TradeLedger;  // game/diplomacy/trade_and_tribute.h

// Trade with every living partner plus the tariffs received, in the five
// figures; zeros for an empire that is unknown or dead.
struct TradeIncome {
    Resources gross;     // trade plus tariffs received
    Resources received;  // the tariffs alone
    std::int64_t research = 0;
    std::int64_t intelligence = 0;
};
[[nodiscard]] TradeIncome tradeIncome(Rules const& rules, GameState const& state, EmpireId empire);
// The same through a ledger that outlives the call, for callers that ask
// for many empires of one unchanged state.
[[nodiscard]] TradeIncome tradeIncome(Rules const& rules, GameState const& state, EmpireId empire,
                                      TradeLedger& ledger);

// Each per resource: the part of the gross that is not tariffs (both read
// as 0 when negative), and the tariffs, at most the gross.
[[nodiscard]] Resources pureTrade(TradeIncome const& income) noexcept;
[[nodiscard]] Resources tariffsIn(TradeIncome const& income) noexcept;

}  // namespace vastrel::game
