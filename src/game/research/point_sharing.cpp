#include "game/research/point_sharing.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// pool / count to the nearest whole number, a tie to the even quotient.
std::int64_t evenShare(std::int64_t pool, std::int64_t count) noexcept {
    std::int64_t const quotient = pool / count;
    std::int64_t const remainder = pool % count;
    // remainder < count, so neither side of the comparison overflows.
    if (remainder > count - remainder) return quotient + 1;
    if (remainder == count - remainder && quotient % 2 != 0) return quotient + 1;
    return quotient;
}

}  // namespace

std::vector<std::int64_t> distributePoints(std::int64_t pool, std::span<std::int64_t const> remaining, bool evenly) {
    std::vector<std::int64_t> shares(remaining.size(), 0);
    if (pool <= 0 || remaining.empty()) return shares;
    if (evenly) {
        std::fill(shares.begin(), shares.end(), evenShare(pool, static_cast<std::int64_t>(remaining.size())));
        return shares;
    }
    for (std::size_t i = 0; i < remaining.size() && pool > 0; ++i) {
        std::int64_t const taken = std::clamp<std::int64_t>(remaining[i], 0, pool);
        shares[i] = taken;
        pool -= taken;
    }
    return shares;
}

}  // namespace vastrel::game
