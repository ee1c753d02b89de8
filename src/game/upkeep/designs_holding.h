#pragma once
// Whether a vehicle's designs hold an ability kind at all, for a phase that
// asks a kind's total of every vehicle while no design changes: most designs
// hold none of a rare kind, and their vehicles' totals are then 0 without a
// walk of their parts.

#include "game/abilities/ability.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {

class DesignsHolding {
public:
    DesignsHolding(Rules const& rules, GameState const& state, AbilityType kind);

    // False only where Rules::vehicleAbilityTotal of the kind is 0 for the
    // vehicle, whatever its parts' damage and its status: no hull or
    // component of its design, or of its stacks' designs, holds the kind.
    // Asked of every vehicle of a phase: here, to be inlined.
    [[nodiscard]] bool mayHold(Vehicle const& vehicle) {
        if (vehicle.stacks.empty()) return holds(vehicle.design);
        return std::any_of(vehicle.stacks.begin(), vehicle.stacks.end(),
                           [this](UnitStack const& stack) { return holds(stack.design); });
    }

private:
    static constexpr std::int8_t kUnknown = -1;

    // Each design's answer, learned at its first vehicle.
    bool holds(std::int32_t design) {
        if (design >= 0 && static_cast<std::size_t>(design) < known_.size() &&
            known_[static_cast<std::size_t>(design)] != kUnknown)
            return known_[static_cast<std::size_t>(design)] == 1;
        return learn(design);
    }
    bool learn(std::int32_t design);
    [[nodiscard]] bool holdsKind(Design const& design) const;

    Rules const& rules_;
    GameState const& state_;
    AbilityType kind_;
    std::vector<std::int8_t> known_;  // by design index: kUnknown, else 1 or 0
};

}  // namespace vastrel::game
