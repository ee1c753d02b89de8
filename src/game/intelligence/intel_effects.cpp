// The defaults of the intelligence effects seam: the target choice, its
// place and the effect outcomes of the game.

#include "game/intelligence/intel_effects.h"

#include "game/intelligence/intel_targets.h"
#include "game/turn/turn_context.h"


namespace vastrel::game {
namespace {

// Keeps one pointer for the whole program to the installed effects and forwards the default ones
// to the game's own routines. While the pointer is null, intelEffects answers with a single shared
// default object.
IntelEffects*& installedEffects() noexcept {
    static IntelEffects* installed = nullptr;
    return installed;
}

}  // namespace

IntelEffects& intelEffects() noexcept {
    static IntelEffects defaults;
    IntelEffects* const installed = installedEffects();
    return installed != nullptr ? *installed : defaults;
}

// The earlier pointer is saved before the body replaces it, so scopes can nest as long as they end
// in the reverse order of their start.
ScopedIntelEffects::ScopedIntelEffects(IntelEffects& effects) noexcept : previous_(installedEffects()) {
    // Only the address is kept, so the effects must outlive this object.
    installedEffects() = &effects;
}

ScopedIntelEffects::~ScopedIntelEffects() { installedEffects() = previous_; }

std::optional<IntelTarget> IntelEffects::chooseTarget(Rules const& rules, GameState const& state, EffectKind kind,
                                                      IntelTarget const& wanted, Random& random) {
    return chooseIntelTarget(rules, state, kind, wanted, random);
}

std::optional<Location> IntelEffects::targetLocation(GameState const& state, IntelTarget const& target) {
    return intelTargetLocation(state, target);
}

EffectOutcome IntelEffects::applyEffect(TurnContext& context, EffectKind kind, IntelTarget const& target,
                                        std::int32_t amount, Random& random) {
    return context.applyEffect(kind, target, amount, random);
}

}  // namespace vastrel::game
