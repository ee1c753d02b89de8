// The repair phase: each place where the empire has damaged vehicles repairs
// as many components as its repair capacity allows, vehicle by vehicle, in
// the order of the empire's repair priorities.

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_vehicles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vastrel::game {
namespace {

// Holds the id, not a pointer; the vehicle is looked up again when its turn for repair comes.
struct Damaged {
    Location location;
    VehicleId id;
};

// Place comes first so that vehicles of one sector stand side by side, which the grouping in
// repairPhase relies on; the id last makes lower ids repair first, whatever the order of the
// vehicle list.
auto placeKey(Damaged const& d) {
    return std::tuple{d.location.system.value, d.location.sector.x, d.location.sector.y, d.id.value};
}

bool hasDamage(Vehicle const& vehicle) {
    return std::any_of(vehicle.component_damage.begin(), vehicle.component_damage.end(),
                       [](std::int32_t damage) { return damage > 0; });
}

// Where the component's group stands in the priorities; after every listed
// group when it is not listed.
std::size_t priorityRank(std::vector<std::string> const& priorities, Component const& component) {
    // The first match wins, so a group listed twice ranks by its earlier place. With three
    // priorities, listed groups rank 0 to 2 and an unlisted one 3.
    for (std::size_t i = 0; i < priorities.size(); ++i) {
        if (datafile::sameName(priorities[i], component.generalGroup)) return i;
    }
    return priorities.size();
}

// The damaged entries the empire may repair here, in the order it repairs them.
std::vector<std::size_t> repairOrder(Rules const& rules, GameState const& state, Empire const& empire,
                                     Vehicle const& vehicle, bool yard) {
    std::vector<std::size_t> order;
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return order;
    Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
    // The two lists may differ in length; the shorter one bounds the loop, so both can be indexed.
    std::size_t const entries = std::min(design.entries.size(), vehicle.component_damage.size());
    std::vector<std::size_t> ranks;
    for (std::size_t i = 0; i < entries; ++i) {
        // The negative check must come before the cast below, which would turn -1 into a huge
        // index.
        if (vehicle.component_damage[i] <= 0 || design.entries[i].component < 0) continue;
        auto const index = static_cast<std::uint32_t>(design.entries[i].component);
        Component const* const component = rules.component(index);
        // A component whose requirements the empire does not meet stays damaged and uses up no
        // capacity.
        if (component == nullptr || !rules.meetsRequirements(empire, component->requirements)) continue;
        // Emergency parts need a yard: a repair dock cannot refit them.
        AbilityList const abilities = rules.abilitiesOfComponent(index);
        if (!yard && (hasAbility(abilities, AbilityType::EmergencyEnergy) ||
                      hasAbility(abilities, AbilityType::EmergencyResupply))) {
            continue;
        }
        order.push_back(i);
        ranks.push_back(priorityRank(empire.repair_priorities, *component));
    }
    // Positions are sorted because `ranks` runs parallel to `order`. Damaged entries 1, 4 and 6
    // with ranks 2, 0 and 2 give positions 1, 0, 2 and so entries 4, 1, 6; the stable sort keeps
    // design order among equal ranks.
    std::vector<std::size_t> positions(order.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    std::vector<std::size_t> sorted;
    sorted.reserve(order.size());
    for (std::size_t const position : positions) sorted.push_back(order[position]);
    return sorted;
}

}  // namespace

void TurnContext::repairPhase(EmpireId empireId) {
    Empire const* const empire = state->findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;

    std::vector<Damaged> damaged;
    for (Vehicle const& vehicle : state->vehicles) {
        if (vehicle.owner == empireId && vehicle.isAlive() && hasDamage(vehicle)) {
            damaged.push_back(Damaged{vehicle.location, vehicle.id});
        }
    }
    std::sort(damaged.begin(), damaged.end(),
              [](Damaged const& a, Damaged const& b) { return placeKey(a) < placeKey(b); });

    // Repairs move, add and remove no vehicle: one index serves every place.
    std::shared_ptr<SystemVehicles const> const places = damaged.empty() ? nullptr : keptVehiclePlaces(*state);
    // `places` keeps the index alive behind this raw pointer, which is null only when nothing is
    // damaged and the loop does not run.
    SystemVehicles const* const vehicles = places.get();
    for (std::size_t first = 0; first < damaged.size();) {
        Location const place = damaged[first].location;
        std::size_t last = first;
        while (last < damaged.size() && damaged[last].location == place) ++last;
        // All vehicles at the place share this capacity, and none carries over to the next. At a
        // rate of 5, a first vehicle with 3 repairable components gets all 3 and the next at most
        // 2.
        std::int32_t left = rules->repairRate(*state, empireId, place, vehicles);
        bool const yard = rules->hasSpaceYardAt(*state, empireId, place, vehicles);
        for (std::size_t i = first; i < last && left > 0; ++i) {
            Vehicle* const vehicle = state->findVehicle(damaged[i].id);
            if (vehicle == nullptr) continue;
            for (std::size_t const entry : repairOrder(*rules, *state, *empire, *vehicle, yard)) {
                if (left <= 0) break;
                // One unit of capacity clears the component's whole damage, however large.
                vehicle->component_damage[entry] = 0;
                --left;
            }
            rules->clampMovement(*state, *vehicle);
        }
        first = last;
    }
}

}  // namespace vastrel::game
