#include "game/model/economy.h"

#include <cstdint>
#include <limits>

namespace vastrel::game {
namespace {

__extension__ typedef __int128 Wide;

// Eight 64-bit terms sum exactly in 128 bits; only the result is held to
// the 64-bit range. Saturating term by term would get a net that fits
// wrong (1 + max - max gives 0) and stop a falling net one short of the
// minimum.
std::int64_t netOf(EmpireEconomy const& economy, std::int64_t Resources::*amount) noexcept {
    Wide const income = Wide{economy.colonies.*amount} + economy.trade.*amount + economy.tariffs_in.*amount +
                        economy.remote_mining.*amount + economy.other_income.*amount;
    Wide const spending =
        Wide{economy.tariffs_out.*amount} + economy.maintenance.*amount + economy.construction.*amount;
    Wide const net = income - spending;
    if (net > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (net < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(net);
}

}  // namespace

// A state from a file or a peer may hold any amounts: the net is exact
// wherever it fits and held at the limit where it does not, never flipped.
Resources EmpireEconomy::netIncome() const noexcept {
    return Resources{netOf(*this, &Resources::minerals), netOf(*this, &Resources::organics),
                     netOf(*this, &Resources::radioactives)};
}

}  // namespace vastrel::game
