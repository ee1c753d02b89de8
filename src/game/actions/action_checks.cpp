/*
 * Decides whether a vehicle may take an action, without changing the game state.
 * checkVehicleAction makes the tests common to all actions, then those of the action asked for,
 * and passes a retrofit on to checkRetrofit. That function can also be called directly, so it
 * repeats the ownership and cloak tests itself. Tests run in a fixed order and the first to fail
 * supplies the text, so reordering them changes which reason is reported.
 */
#include "game/actions/action_checks.h"

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/actions/action_queries.h"
#include "game/actions/detail/resource_math.h"
#include "game/actions/seams.h"
#include "game/numbers/extended.h"
#include "game/queries/design_stats.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// A result holding text means refused and an empty optional means allowed, so a caller testing the
// result as a bool sees true for a refusal.
std::optional<std::string> refuse(char const* text) { return std::string{text}; }

// Looks at amounts, not at whether the lists are empty: a population group or unit stack left at 0
// does not count as cargo.
bool carriesCargo(Vehicle const& vehicle) noexcept {
    auto const people = [](PopulationGroup const& group) { return group.amount > 0; };
    auto const units = [](UnitStack const& stack) { return stack.count > 0; };
    return std::any_of(vehicle.cargo.population.begin(), vehicle.cargo.population.end(), people) ||
           std::any_of(vehicle.cargo.units.begin(), vehicle.cargo.units.end(), units);
}

// The components' own abilities, before any mount changes them.
bool componentsHaveAbility(Rules const& rules, Design const& design, AbilityType kind) {
    return std::any_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& entry) {
        return hasAbility(rules.abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)), kind);
    });
}

bool hasColonyModule(Rules const& rules, Design const& design) {
    return componentsHaveAbility(rules, design, AbilityType::ColonizePlanetRock) ||
           componentsHaveAbility(rules, design, AbilityType::ColonizePlanetIce) ||
           componentsHaveAbility(rules, design, AbilityType::ColonizePlanetGas);
}

// A destroyed vehicle fails this as well, so both checks below report it as not owned.
bool ownsLiving(Vehicle const& vehicle, EmpireId empire) noexcept {
    return vehicle.isAlive() && vehicle.owner == empire;
}

// The new design may cost at most "Retrofit Max Percent Difference in Cost"
// more than the old one, compared in Extended as the classic game does.
bool withinCostLimit(Rules const& rules, Design const& oldDesign, Design const& newDesign) {
    std::int64_t const percent = rules.settings.integer("Retrofit Max Percent Difference in Cost", 50);
    auto const total = [&rules](Design const& design) {
        // Each design is reduced to one total, so one resource may rise beyond the percentage if
        // others fall enough.
        return detail::held::total(designStats(rules, nullptr, design.hull, design.entries).cost);
    };
    std::int64_t const oldTotal = total(oldDesign);
    std::int64_t const newTotal = total(newDesign);
    // With 50 percent the factor is 1.5: an old total of 1000 allows up to 1500.
    Extended const factor = Extended::fromInteger(detail::held::add(percent, 100)) / Extended::fromInteger(100);
    Extended const limit = Extended::fromInteger(oldTotal) * factor;
    // Written as "not greater", so a cost exactly at the limit passes. An old total of 0 gives a
    // limit of 0.
    return !(Extended::fromInteger(newTotal) > limit);
}

}  // namespace

// Colonies are searched before vehicles, and either is enough. The vehicle that wants the action
// is not left out of the search, so its own working yard can serve it.
bool spaceYardAt(Rules const& rules, GameState const& state, EmpireId empire, Location const& location) {
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony != nullptr && colony->owner == empire && rules.colonyCanBuild(*colony)) {
            return true;
        }
    }
    return std::any_of(state.vehicles.begin(), state.vehicles.end(), [&](Vehicle const& vehicle) {
        return ownsLiving(vehicle, empire) && vehicle.location == location && vehicle.status != kVehicleCloaked &&
               rules.hasSpaceYard(state, vehicle);
    });
}

std::optional<std::string> checkVehicleAction(Rules const& rules, GameState const& state, EmpireId empire,
                                              Vehicle const& vehicle, VehicleAction action, std::int32_t design,
                                              bool carryingOut) {
    if (!ownsLiving(vehicle, empire)) {
        return refuse("Not your vehicle");
    }
    if (!carryingOut && vehicle.fleet.isSome()) {
        return refuse("A vehicle in a fleet is not in the Scrap window");
    }
    if (vehicle.status == kVehicleCloaked) {
        return refuse("A cloaked vehicle is not in the Scrap window");
    }
    VehicleType const type = rules.vehicleType(state, vehicle);
    // A lambda, so the search over colonies and vehicles runs only for the actions that need a
    // yard, and only after their cheaper tests.
    auto const yard = [&] { return spaceYardAt(rules, state, empire, vehicle.location); };
    switch (action) {
    case VehicleAction::Scrap:
        if (type == VehicleType::Mine || type == VehicleType::Drone) {
            return refuse("Drones and minefields cannot be scrapped");
        }
        if (!yard()) {
            return refuse("Scrapping needs a space yard in the sector");
        }
        return std::nullopt;
    case VehicleAction::Analyze:
        if (isUnit(type)) {
            return refuse("Only ships and bases can be analyzed");
        }
        if (!yard()) {
            return refuse("Analyzing needs a space yard in the sector");
        }
        return std::nullopt;
    case VehicleAction::Mothball:
        if (isUnit(type)) {
            return refuse("Units cannot be mothballed");
        }
        // Cloaked vehicles were refused above, so this meets only the remaining statuses.
        if (vehicle.status != kVehicleNormal) {
            return refuse("Already mothballed");
        }
        if (!yard()) {
            return refuse("Mothballing needs a space yard in the sector");
        }
        if (carriesCargo(vehicle)) {
            return refuse("Unload the cargo first");
        }
        return std::nullopt;
    case VehicleAction::Unmothball: {
        if (vehicle.status != kVehicleMothballed) {
            return refuse("Not mothballed");
        }
        // The price matters only when carrying out; until then the action can be allowed to an
        // empire that could not pay yet. An owner missing from the state counts as unable to pay.
        Empire const* const owner = state.findEmpire(empire);
        if (carryingOut &&
            (owner == nullptr || !detail::held::covers(owner->stored, unmothballCost(rules, state, vehicle)))) {
            return refuse("Not enough resources to unmothball");
        }
        if (!yard()) {
            return refuse("Unmothballing needs a space yard in the sector");
        }
        return std::nullopt;
    }
    // The null pointer says that only the verdict is wanted here, not the price.
    case VehicleAction::Retrofit: return checkRetrofit(rules, state, empire, vehicle, design, nullptr);
    case VehicleAction::SelfDestruct:
        if (!seams::canSelfDestruct(rules, state, vehicle)) {
            return refuse("It cannot self-destruct");
        }
        return std::nullopt;
    case VehicleAction::FireOn:
        if (!hasArmedCompanion(rules, state, vehicle)) {
            return refuse("No other armed vehicle of ours is in the sector");
        }
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return refuse("Unknown action");
}

std::optional<std::string> checkRetrofit(Rules const& rules, GameState const& state, EmpireId empire,
                                         Vehicle const& vehicle, std::int32_t design, RetrofitCost* costOut) {
    if (!ownsLiving(vehicle, empire)) {
        return refuse("Not your vehicle");
    }
    // The null test must stay first, as the owner is read through the pointer.
    Design const* const newDesign = detail::designAt(state, design);
    if (newDesign == nullptr || newDesign->owner != empire) {
        return refuse("Not your design");
    }
    if (vehicle.status == kVehicleCloaked) {
        return refuse("A cloaked vehicle cannot be retrofitted");
    }
    if (vehicle.fleet.isSome()) {
        return refuse("A vehicle in a fleet cannot be retrofitted");
    }
    // A vehicle whose design the state lacks has no hull, so the hull test
    // below refuses it.
    static Design const kNoDesign = [] {
        Design none;
        none.hull = -1;
        return none;
    }();
    Design const* const found = detail::designAt(state, vehicle.design);
    Design const& oldDesign = found != nullptr ? *found : kNoDesign;
    // Worked out before the yard, hull, cargo and resource tests, so a caller that passed
    // `costOut` gets the price even when one of those refuses.
    RetrofitCost const cost = retrofitCost(rules, oldDesign, *newDesign);
    if (costOut != nullptr) {
        *costOut = cost;
    }
    // retrofitCost charges nothing for entries found in both designs, so the same entries in
    // another order also total 0.
    if (detail::held::total(cost.cost) == 0) {
        return refuse("The designs are the same");
    }
    if (!spaceYardAt(rules, state, empire, vehicle.location)) {
        return refuse("Retrofit needs a space yard in the sector");
    }
    if (oldDesign.hull != newDesign->hull) {
        return refuse("A retrofit must keep the hull");
    }
    if (carriesCargo(vehicle)) {
        return refuse("Unload the cargo before a retrofit");
    }
    // Unlike reactivation, a retrofit must be affordable whenever it is asked about, not just when
    // it is carried out.
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr || !detail::held::covers(owner->stored, cost.cost)) {
        return refuse("Not enough resources for the retrofit");
    }
    // Only a first yard counts as adding: a design that already has one may keep it, replace it or
    // take more.
    if (rules.settings.flag("No Retrofit Adding Of Spaceyards", true) &&
        !componentsHaveAbility(rules, oldDesign, AbilityType::SpaceYard) &&
        componentsHaveAbility(rules, *newDesign, AbilityType::SpaceYard)) {
        return refuse("Space yards cannot be added by retrofit");
    }
    // The three colonizing abilities count as one group, so a rock module may be exchanged for an
    // ice one.
    if (rules.settings.flag("No Retrofit Adding Of Colony Module", true) && !hasColonyModule(rules, oldDesign) &&
        hasColonyModule(rules, *newDesign)) {
        return refuse("Colony modules cannot be added by retrofit");
    }
    if (!withinCostLimit(rules, oldDesign, *newDesign)) {
        return refuse("The new design costs too much more");
    }
    return std::nullopt;
}

}  // namespace vastrel::game
