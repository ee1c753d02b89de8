#include "game/model/economy.h"

#include "game/numbers/saturating.h"

namespace vastrel::game {

// Saturating: the figures are sums of capped productions, but a state from a
// file or a peer may hold any amounts, and a total near the 64-bit limits
// must stay at the limit rather than flip sign.
Resources EmpireEconomy::netIncome() const noexcept {
    Resources const income = saturatingAdd(
        saturatingAdd(saturatingAdd(saturatingAdd(colonies, trade), tariffs_in), remote_mining), other_income);
    Resources const spending = saturatingAdd(saturatingAdd(tariffs_out, maintenance), construction);
    return saturatingSubtract(income, spending);
}

}  // namespace vastrel::game
