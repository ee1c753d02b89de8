#include "game/numbers/resource_turns.h"

#include <array>
#include <limits>

namespace vastrel::game {
namespace {

// (cost + rate - 1) / rate without the overflow of the sum near the limit.
std::int64_t ceilDiv(std::int64_t cost, std::int64_t rate) noexcept {
    return cost / rate + (cost % rate != 0 ? 1 : 0);
}

}  // namespace

std::int32_t turnsAt(Resources const& cost, Resources const& rate) noexcept {
    std::array<std::int64_t, 3> const costs = {cost.minerals, cost.organics, cost.radioactives};
    std::array<std::int64_t, 3> const rates = {rate.minerals, rate.organics, rate.radioactives};
    std::int64_t longest = 0;
    for (std::size_t i = 0; i < costs.size(); ++i) {
        if (costs[i] <= 0) {
            continue;
        }
        if (rates[i] <= 0) {
            return -1;
        }
        std::int64_t const turns = ceilDiv(costs[i], rates[i]);
        longest = turns > longest ? turns : longest;
    }
    // A wait beyond the 32-bit range is "forever" for every caller; it must
    // not wrap round into a short or negative number of turns.
    return longest > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                               : static_cast<std::int32_t>(longest);
}

}  // namespace vastrel::game
