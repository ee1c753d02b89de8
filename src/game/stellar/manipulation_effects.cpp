// The seam of the manipulation effects and its default.

#include "game/stellar/manipulation_effects.h"

namespace vastrel::game {
namespace {

// Holds the one pointer through which effects are replaced: manipulationEffects reads it on each
// call and uses a default object when it is null.
ManipulationEffects*& installedEffects() noexcept {
    static ManipulationEffects* installed = nullptr;
    return installed;
}

}  // namespace

void ManipulationEffects::carryOut(TurnContext& /*turn*/, ManipulationPlan const& plan) { plan.carryOut(); }

ManipulationEffects& manipulationEffects() noexcept {
    static ManipulationEffects defaults;
    ManipulationEffects* const installed = installedEffects();
    return installed != nullptr ? *installed : defaults;
}

// Only the address is kept, so the effects must outlive this object. Nested scopes must end in
// reverse order.
ScopedManipulationEffects::ScopedManipulationEffects(ManipulationEffects& effects) noexcept
    : previous_(installedEffects()) {
    installedEffects() = &effects;
}

ScopedManipulationEffects::~ScopedManipulationEffects() { installedEffects() = previous_; }

}  // namespace vastrel::game
