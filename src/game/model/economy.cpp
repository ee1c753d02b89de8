#include "game/model/economy.h"

namespace vastrel::game {
namespace {

// Wrapping rather than overflowing: the figures are sums of capped
// productions, and a saved game with absurd stores must not be undefined.
std::int64_t wrapAdd(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

std::int64_t wrapSub(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

template <typename Combine>
Resources each(Resources const& a, Resources const& b, Combine combine) noexcept {
    return Resources{combine(a.minerals, b.minerals), combine(a.organics, b.organics),
                     combine(a.radioactives, b.radioactives)};
}

Resources plus(Resources const& a, Resources const& b) noexcept { return each(a, b, wrapAdd); }
Resources minus(Resources const& a, Resources const& b) noexcept { return each(a, b, wrapSub); }

}  // namespace

Resources EmpireEconomy::netIncome() const noexcept {
    Resources income = plus(plus(plus(plus(colonies, trade), tariffs_in), remote_mining), other_income);
    Resources spending = plus(plus(tariffs_out, maintenance), construction);
    return minus(income, spending);
}

}  // namespace vastrel::game
