// Which designs hold a kind, each looked at once.

#include "game/upkeep/designs_holding.h"

#include "game/queries/detail/design_lookup.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {

DesignsHolding::DesignsHolding(Rules const& rules, GameState const& state, AbilityType kind)
    : rules_(rules), state_(state), kind_(kind), known_(state.designs.size(), kUnknown) {}

bool DesignsHolding::learn(std::int32_t design) {
    // A design the state lacks has no lists to hold anything.
    Design const* const found = detail::designAt(state_, design);
    if (found == nullptr) return false;
    bool const answer = holdsKind(*found);
    // One added after the memo was made is looked at each time.
    if (static_cast<std::size_t>(design) < known_.size()) known_[static_cast<std::size_t>(design)] = answer ? 1 : 0;
    return answer;
}

bool DesignsHolding::holdsKind(Design const& design) const {
    if (rules_.kindsOfVehicleSize(static_cast<std::uint32_t>(design.hull)).holds(kind_)) return true;
    return std::any_of(design.entries.begin(), design.entries.end(), [this](DesignEntry const& entry) {
        return rules_.kindsOfComponent(static_cast<std::uint32_t>(entry.component)).holds(kind_);
    });
}

}  // namespace vastrel::game
