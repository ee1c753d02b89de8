// The defaults of the intelligence effects seam: no target ever qualifies,
// and no effect is carried out.

#include "game/intelligence/intel_effects.h"

#include <cstddef>

namespace vastrel::game {
namespace {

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

ScopedIntelEffects::ScopedIntelEffects(IntelEffects& effects) noexcept : previous_(installedEffects()) {
    installedEffects() = &effects;
}

ScopedIntelEffects::~ScopedIntelEffects() { installedEffects() = previous_; }

std::optional<IntelTarget> IntelEffects::chooseTarget(Rules const&, GameState const&, EffectKind,
                                                      IntelTarget const&, Random&) {
    return std::nullopt;
}

std::optional<Location> IntelEffects::targetLocation(GameState const& state, IntelTarget const& target) {
    if (target.vehicle.isSome()) {
        if (Vehicle const* const vehicle = state.findVehicle(target.vehicle)) return vehicle->location;
    }
    auto const& objects = state.galaxy.objects;
    if (target.object.isSome() && static_cast<std::uint32_t>(target.object.value) < objects.size()) {
        return objects[static_cast<std::size_t>(static_cast<std::uint32_t>(target.object.value))].location();
    }
    if (target.system.isSome() && static_cast<std::uint32_t>(target.system.value) < state.galaxy.systems.size()) {
        return Location{target.system, Sector{}};
    }
    return std::nullopt;
}

EffectOutcome IntelEffects::applyEffect(TurnContext&, EffectKind, IntelTarget const&, std::int32_t, Random&) {
    return EffectOutcome{};
}

}  // namespace vastrel::game
