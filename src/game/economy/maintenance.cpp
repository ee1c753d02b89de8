// What designs and vehicles cost in upkeep each turn. Only ships and bases
// pay; units are paid for when they are built and never again.

#include "game/economy/empire_maintenance.h"
#include "game/economy/racial_modifiers.h"
#include "game/economy/system_bests.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {
namespace {

// Each resource through `percentOf` at the percent.
Resources percentOfEach(Resources const& amount, std::int64_t percent) {
    return Resources{percentOf(amount.minerals, percent), percentOf(amount.organics, percent),
                     percentOf(amount.radioactives, percent)};
}

Resources positivePart(Resources const& amount) noexcept {
    return Resources{std::max<std::int64_t>(amount.minerals, 0), std::max<std::int64_t>(amount.organics, 0),
                     std::max<std::int64_t>(amount.radioactives, 0)};
}

// "Modified Maintenance Cost" of the hull and of every entry's component,
// working or not: a design is as dear to keep whatever state it is in. A
// component without the kind adds 0 and is passed over.
std::int64_t maintenanceModifier(Rules const& rules, Design const& design) noexcept {
    constexpr AbilityType kind = AbilityType::ModifiedMaintenanceCost;
    std::int64_t modified = sumAbility(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)), kind);
    for (DesignEntry const& entry : design.entries) {
        auto const component = static_cast<std::uint32_t>(entry.component);
        if (!rules.kindsOfComponent(component).holds(kind)) continue;
        modified = saturatingAdd(modified, sumAbility(rules.abilitiesOfComponent(component), kind));
    }
    return modified;
}

bool paysMaintenance(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    return vehicle.status != kVehicleMothballed && vehicle.count > 0 && !isUnit(rules.vehicleType(state, vehicle));
}

// What one of the vehicle's units costs, with the reduction of its system
// already known: the same for every vehicle of the design.
Resources unitUpkeep(Rules const& rules, GameState const& state, Vehicle const& vehicle, std::int64_t percent,
                     Resources const& cost, std::int64_t reduced) {
    Design const* const design = detail::designAt(state, vehicle.design);
    std::int64_t const modified = design != nullptr ? maintenanceModifier(rules, *design) : 0;
    return percentOfEach(percentOfEach(percentOfEach(cost, percent), saturatingAdd(100, modified)),
                         saturatingSubtract(100, reduced));
}

Resources timesCount(Resources const& each, Vehicle const& vehicle) {
    return positivePart(Resources{saturatingMultiply(each.minerals, vehicle.count),
                                  saturatingMultiply(each.organics, vehicle.count),
                                  saturatingMultiply(each.radioactives, vehicle.count)});
}

// A paying vehicle's upkeep with the reduction of its system already known.
Resources upkeep(Rules const& rules, GameState const& state, Vehicle const& vehicle, std::int64_t percent,
                 Resources const& cost, std::int64_t reduced) {
    return timesCount(unitUpkeep(rules, state, vehicle, percent, cost, reduced), vehicle);
}

// Whether the vehicle is in one of the galaxy's systems.
bool inGalaxy(GameState const& state, Vehicle const& vehicle) {
    return vehicle.location.system.value >= 0 && state.findSystem(vehicle.location.system) != nullptr;
}

// The reduction of the vehicle's system, kept per system; nullopt for a
// place outside the galaxy, which is asked each time. A memo of the designs'
// reductions serves every system of one walk.
std::optional<std::int64_t> keptReduction(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                          SystemVehicles const* vehicles,
                                          std::vector<std::optional<std::int64_t>>& reductions,
                                          DesignKindMemo* memo = nullptr) {
    std::int32_t const system = vehicle.location.system.value;
    if (!inGalaxy(state, vehicle)) return std::nullopt;
    if (reductions.size() <= static_cast<std::size_t>(system)) reductions.resize(state.galaxy.systems.size());
    std::optional<std::int64_t>& reduction = reductions.at(static_cast<std::size_t>(system));
    if (!reduction)
        reduction = memo != nullptr
                        ? bestSystemAbility(rules, state, vehicle.owner, vehicle.location.system, false, vehicles, *memo)
                        : rules.bestSystemAbility(state, vehicle.owner, vehicle.location.system,
                                                  AbilityType::ReducedMaintenanceCostSystem, false, vehicles);
    return reduction;
}

}  // namespace

Resources Rules::designCost(Design const& design) const noexcept {
    Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design.hull));
    if (hull == nullptr) return Resources{};
    Resources cost{hull->costMinerals, hull->costOrganics, hull->costRadioactives};
    for (DesignEntry const& entry : design.entries) cost = saturatingAdd(cost, entryCost(entry));
    return cost;
}

Resources Rules::entryCost(DesignEntry const& entry) const noexcept {
    // A negative number turns into one far beyond either bound.
    auto const row = static_cast<std::size_t>(static_cast<std::uint32_t>(entry.component));
    auto const column = static_cast<std::size_t>(static_cast<std::uint64_t>(std::int64_t{entry.mount} + 1));
    if (!entryCostTable.empty() && row < entryStructureRows && column < entryStructureColumns)
        return entryCostTable[row * entryStructureColumns + column];
    return computeEntryCost(entry);
}

Resources Rules::computeEntryCost(DesignEntry const& entry) const noexcept {
    // Rules::mountedComponent's cost, without the mount's other figures.
    Component const* const part = component(static_cast<std::uint32_t>(entry.component));
    if (part == nullptr) return Resources{};
    Resources const own{part->costMinerals, part->costOrganics, part->costRadioactives};
    if (entry.mount < 0 ||
        !mountAcceptsComponent(static_cast<std::uint32_t>(entry.component), static_cast<std::uint32_t>(entry.mount)))
        return own;
    std::int32_t const percent = mount(static_cast<std::uint32_t>(entry.mount))->costPercent;
    auto const mounted = [percent](std::int64_t value) {
        return percent == 100 ? value : percentOfRounded(value, percent);
    };
    return Resources{mounted(own.minerals), mounted(own.organics), mounted(own.radioactives)};
}

std::int64_t Rules::maintenancePercent(Empire const& empire) const {
    std::int64_t const start = settings.integer("Empire Starting Percent Maint Cost", 25);
    std::int64_t const percent =
        saturatingSubtract(start, racialModifier(empire.race, RacialModifierKind::Maintenance));
    return std::max<std::int64_t>(percent, 5);
}

Resources Rules::designMaintenance(GameState const& state, Design const& design) const {
    Empire const* const owner = state.findEmpire(design.owner);
    Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design.hull));
    if (owner == nullptr || hull == nullptr || !isShipOrBase(hull->vehicleType)) return Resources{};
    Resources const base = percentOfEach(designCost(design), maintenancePercent(*owner));
    return positivePart(percentOfEach(base, saturatingAdd(100, maintenanceModifier(*this, design))));
}

Resources Rules::vehicleMaintenance(GameState const& state, Vehicle const& vehicle,
                                    SystemVehicles const* vehicles) const {
    Empire const* const owner = state.findEmpire(vehicle.owner);
    if (owner == nullptr) return Resources{};
    Design const* const design = detail::designAt(state, vehicle.design);
    Resources const cost = design != nullptr ? designCost(*design) : Resources{};
    return vehicleMaintenanceAt(state, vehicle, maintenancePercent(*owner), cost, vehicles);
}

Resources Rules::vehicleMaintenanceAt(GameState const& state, Vehicle const& vehicle, std::int64_t percent,
                                      Resources const& cost, SystemVehicles const* vehicles) const {
    if (!paysMaintenance(*this, state, vehicle)) return Resources{};
    return upkeep(*this, state, vehicle, percent, cost,
                  bestSystemAbility(state, vehicle.owner, vehicle.location.system,
                                    AbilityType::ReducedMaintenanceCostSystem, false, vehicles));
}

Resources Rules::vehicleMaintenanceAt(GameState const& state, Vehicle const& vehicle, std::int64_t percent,
                                      Resources const& cost, SystemVehicles const* vehicles,
                                      std::vector<std::optional<std::int64_t>>& reductions) const {
    if (!paysMaintenance(*this, state, vehicle)) return Resources{};
    std::optional<std::int64_t> const reduction = keptReduction(*this, state, vehicle, vehicles, reductions);
    if (!reduction) return vehicleMaintenanceAt(state, vehicle, percent, cost, vehicles);
    return upkeep(*this, state, vehicle, percent, cost, *reduction);
}

namespace {

// Rules::empireMaintenance over each of the empire's vehicles in list order,
// as `forEach` hands them over with others that it passes over.
template <typename ForEach>
Resources maintenanceOver(Rules const& rules, GameState const& state, EmpireId empire, SystemVehicles const* vehicles,
                          ForEach&& forEach) {
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return Resources{};
    std::int64_t const percent = rules.maintenancePercent(*owner);
    // A fleet is mostly a few designs many times over, gathered in a few
    // systems: each cost and each system's reduction is worked out once,
    // and a design's cost per unit once for each reduction in a row.
    struct DesignUpkeep {
        Resources cost;
        std::optional<std::int64_t> reduced;  // what `each` was worked out at
        Resources each;
    };
    std::vector<std::optional<DesignUpkeep>> designs(state.designs.size());
    std::vector<std::optional<std::int64_t>> reductions;
    std::optional<SystemVehicles> own;  // made when a first reduction is asked for
    DesignKindMemo memo(AbilityType::ReducedMaintenanceCostSystem);
    // Without a facility, hull or component in the rules that reduces upkeep
    // in its system, every system's reduction is 0: no index is made for
    // them, and no system's colonies and vehicles are looked at.
    bool const reducible = memo.heldByRules(rules);
    Resources total;
    forEach([&](Vehicle const& vehicle) {
        if (vehicle.owner != empire || !paysMaintenance(rules, state, vehicle)) return;
        Design const* const design = detail::designAt(state, vehicle.design);
        if (vehicles == nullptr && (design == nullptr || reducible))
            vehicles = &own.emplace(state, SystemVehicles::PlacesOnly{});
        if (design == nullptr) {
            total = saturatingAdd(total,
                                  rules.vehicleMaintenanceAt(state, vehicle, percent, Resources{}, vehicles, reductions));
            return;
        }
        std::optional<DesignUpkeep>& known = designs[static_cast<std::size_t>(vehicle.design)];
        if (!known) known = DesignUpkeep{rules.designCost(*design), std::nullopt, Resources{}};
        std::optional<std::int64_t> reduction;
        if (reducible)
            reduction = keptReduction(rules, state, vehicle, vehicles, reductions, &memo);
        else if (inGalaxy(state, vehicle))
            reduction = 0;
        if (!reduction) {
            total = saturatingAdd(total, rules.vehicleMaintenanceAt(state, vehicle, percent, known->cost, vehicles));
            return;
        }
        if (known->reduced != reduction) {
            known->each = unitUpkeep(rules, state, vehicle, percent, known->cost, *reduction);
            known->reduced = reduction;
        }
        total = saturatingAdd(total, timesCount(known->each, vehicle));
    });
    return total;
}

}  // namespace

Resources Rules::empireMaintenance(GameState const& state, EmpireId empire, SystemVehicles const* vehicles) const {
    return maintenanceOver(*this, state, empire, vehicles, [&](auto&& visit) {
        for (Vehicle const& vehicle : state.vehicles) visit(vehicle);
    });
}

Resources empireMaintenanceOver(Rules const& rules, GameState const& state, EmpireId empire,
                                SystemVehicles const* vehicles, std::span<std::uint32_t const> owned) {
    return maintenanceOver(rules, state, empire, vehicles, [&](auto&& visit) {
        for (std::uint32_t const at : owned) visit(state.vehicles[at]);
    });
}

Resources empireMaintenanceLessColonyShips(Rules const& rules, GameState const& state, EmpireId empire) {
    return maintenanceOver(rules, state, empire, nullptr, [&](auto&& visit) {
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.owner != empire) continue;
            Design const* const design = detail::designAt(state, vehicle.design);
            Hull const* const hull =
                design != nullptr && design->hull >= 0 ? rules.vehicleSize(static_cast<std::uint32_t>(design->hull))
                                                       : nullptr;
            if (hull == nullptr || hull->pctColonyModules <= 0) visit(vehicle);
        }
    });
}

}  // namespace vastrel::game
