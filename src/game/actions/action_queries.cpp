/*
 * Works out from designs, rules and research whether a vehicle can fire on its owner's other
 * vehicles and which tech levels dismantling it would give. The companion test runs the armed test
 * over the state's vehicles, and the gains are gathered by one helper, fed by the components first
 * and the hull last. Nothing here changes the state, so a caller can ask before it acts.
 */
#include "game/actions/action_queries.h"

#include "game/queries/detail/design_lookup.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// A missing design, or an entry whose component the rules lack, counts as unarmed. The caller's
// predicate decides which weapon types matter.
template <typename Wanted>
bool designHasWeapon(Rules const& rules, Design const* design, Wanted&& wanted) {
    if (design == nullptr) {
        return false;
    }
    return std::any_of(design->entries.begin(), design->entries.end(), [&](DesignEntry const& entry) {
        Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
        return component != nullptr && wanted(component->weapon.type);
    });
}

// Without a research record each known level is taken as 0. With a known level of 2, requirements
// of 2, 3, 4 and 3 in one area add 3 and 4: the 2 is not above the known level and the second 3 is
// already listed.
void appendAbove(std::vector<TechRequirement>& gains, std::vector<TechRequirement> const& requirements,
                 ResearchState const* research) {
    for (TechRequirement const& requirement : requirements) {
        std::int32_t const known = research == nullptr ? 0 : research->level(requirement.area);
        if (requirement.level > known && std::find(gains.begin(), gains.end(), requirement) == gains.end()) {
            gains.push_back(requirement);
        }
    }
}

}  // namespace

bool isArmed(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    if (!vehicle.isAlive()) {
        return false;
    }
    switch (rules.vehicleType(state, vehicle)) {
    case VehicleType::Ship:
    case VehicleType::Base:
        // Warheads and point defence cannot be aimed at a ship of our own.
        return vehicle.status != kVehicleMothballed &&
               designHasWeapon(rules, detail::designAt(state, vehicle.design), [](WeaponType type) {
                   return type == WeaponType::DirectFire || type == WeaponType::Seeking;
               });
    // A group's weapons are looked up through its stacks, not through vehicle.design, and one
    // armed stack is enough.
    case VehicleType::Fighter: {
        UnitStacks const stacks = unitStacks(vehicle);
        return std::any_of(stacks.begin(), stacks.end(), [&](UnitStack const& stack) {
            return designHasWeapon(rules, detail::designAt(state, stack.design),
                                   [](WeaponType type) { return type != WeaponType::None; });
        });
    }
    default: return false;
    }
}

bool hasArmedCompanion(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return std::any_of(state.vehicles.begin(), state.vehicles.end(), [&](Vehicle const& other) {
        // The id test keeps a vehicle from being its own companion. The cheap comparisons come
        // first, so designs are searched only for vehicles of this owner in this sector.
        return other.id != vehicle.id && other.owner == vehicle.owner && other.location == vehicle.location &&
               isArmed(rules, state, other);
    });
}

std::vector<TechRequirement> analysisGains(Rules const& rules, GameState const& state, EmpireId empire,
                                           Vehicle const& vehicle) {
    std::vector<TechRequirement> gains;
    Design const* const design = detail::designAt(state, vehicle.design);
    if (design == nullptr) {
        return gains;
    }
    Empire const* const owner = state.findEmpire(empire);
    ResearchState const* const research = owner == nullptr ? nullptr : &owner->research;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        // The question is asked by entry index, not by component, so a broken entry teaches
        // nothing while a working copy in another entry still does.
        if (!rules.componentWorks(state, vehicle, i)) {
            continue;
        }
        auto const index = static_cast<std::uint32_t>(design->entries[i].component);
        if (Component const* const component = rules.component(index)) {
            appendAbove(gains, component->requirements, research);
        }
    }
    if (Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design->hull))) {
        appendAbove(gains, hull->requirements, research);
    }
    return gains;
}

}  // namespace vastrel::game
