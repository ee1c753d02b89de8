// A manipulation during a turn: the check, the effects, and what the attempt
// costs the acting vehicle.

#include "game/abilities/ability_totals.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"
#include "game/stellar/manipulation_effects.h"
#include "game/turn/turn_context.h"

namespace vastrel::game {

ManipulationOutcome TurnContext::manipulate(std::span<VehicleId const> vehicles, Order const& order) {
    ManipulationPlan plan(*rules, *state, order, ManipulationMode::Movement, this);
    if (std::string refusal = plan.check(vehicles); !refusal.empty()) {
        return ManipulationOutcome{std::move(refusal), false};
    }
    // The warp point to close is gone already: nothing to do and nothing spent.
    if (plan.gone) return ManipulationOutcome{};
    manipulationEffects().carryOut(*this, plan);
    // The effects may have destroyed the acting vehicle and taken records out
    // of the vehicle list: find it again by id.
    Vehicle* const vehicle = state->findVehicle(plan.actingVehicle);
    if (vehicle != nullptr && vehicle->count > 0 && !rules->allComponentsDestroyed(*state, *vehicle)) {
        rules->useSupply(*state, *vehicle, plan.supplyCost);
        rules->clampMovement(*state, *vehicle);
        auto const entry = static_cast<std::size_t>(plan.actingEntry);
        auto const index = static_cast<std::size_t>(vehicle->design);
        Design const* const design = index < state->designs.size() ? &state->designs[index] : nullptr;
        if (design != nullptr && entry < design->entries.size()) {
            DesignEntry const used = design->entries[entry];
            if (hasAbility(rules->abilitiesOfComponent(static_cast<std::uint32_t>(used.component)),
                           AbilityType::ComponentDestroyedOnUse)) {
                if (vehicle->component_damage.size() < design->entries.size()) {
                    vehicle->component_damage.resize(design->entries.size(), 0);
                }
                vehicle->component_damage[entry] = rules->mountedComponent(used).structure;
                rules->refreshVehicleLimits(*state, *vehicle);
            }
        }
    }
    return ManipulationOutcome{{}, true};
}

}  // namespace vastrel::game
