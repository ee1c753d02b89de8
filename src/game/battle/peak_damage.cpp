// The most a mounted weapon does at any range a battle counts in the
// strength of a piece: the mount's range shift applied, unlike the best of
// the weapon's first 20 table values (weaponMaxDamage).

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

std::int32_t Rules::peakDamage(DesignEntry const& entry) const noexcept {
    std::int32_t peak = 0;
    for (std::int32_t range = 1; range <= 20; ++range) peak = std::max(peak, weaponDamageAtRange(entry, range));
    return peak;
}

}  // namespace vastrel::game
