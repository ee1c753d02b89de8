// The candidates of Resupply, Repair and Explore.

#include "game/orders/goal_places.h"

#include "game/abilities/ability_totals.h"
#include "game/actions/order_kind.h"
#include "game/movement/movement_queries.h"
#include "game/orders/order_expansion.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <unordered_map>

namespace vastrel::game::orders {
namespace {

// Linear search through the cursor's vehicles. repairPlaces and claimedByOthers use it to leave
// out the vehicles the order is being worked out for.
bool inGroup(OrderCursor const& cursor, VehicleId id) {
    return std::find(cursor.vehicles.begin(), cursor.vehicles.end(), id) != cursor.vehicles.end();
}

// With the omnipresent option on, this is true for any system, explored or not. Code that needs
// real exploration must ask hasExplored directly, as unexploredWarpPoints does for the far side.
bool knowsSystem(GameState const& state, Empire const& empire, SystemId system) {
    return state.options.omnipresent || empire.knowledge.hasExplored(system);
}

// Whether designs carry weapons, worked out once per design.
class ArmedDesigns {
public:
    // Keeps references to both arguments, so an instance must not outlive them. Remembered answers
    // go stale if the designs change, so make a fresh one per query.
    ArmedDesigns(Rules const& rules, GameState const& state) : rules_(rules), state_(state) {}

    // A design number outside the table counts as unarmed. Otherwise try_emplace inserts a
    // placeholder false, and `added` is true just the first time a design is asked about, when the
    // real answer overwrites it.
    bool armed(std::int32_t design) {
        if (design < 0 || static_cast<std::size_t>(design) >= state_.designs.size()) return false;
        auto const [found, added] = known_.try_emplace(design, false);
        if (added) {
            Design const& made = state_.designs[static_cast<std::size_t>(design)];
            found->second = designStats(rules_, nullptr, made.hull, made.entries).weapons > 0;
        }
        return found->second;
    }

private:
    Rules const& rules_;
    GameState const& state_;
    std::unordered_map<std::int32_t, bool> known_;
};

}  // namespace

// Works in two passes: gather the sectors of usable colonies where the rules allow resupply, then
// strike those that are guarded. An unknown owner gives an empty list.
std::vector<Location> resupplyPlaces(Rules const& rules, GameState const& state, OrderCursor const& cursor) {
    std::vector<Location> places;
    Empire const* const owner = state.findEmpire(cursor.owner);
    if (owner == nullptr) return places;
    for (std::optional<Colony> const& colony : state.colonies) {
        // A colony the owner may not use adds no place: where resupply is
        // possible beside it, the colony that gives it adds the same place.
        if (!colony || (colony->owner != cursor.owner && !state.allied(cursor.owner, colony->owner))) continue;
        Object const* const planet = existingObject(state, colony->planet.value);
        if (planet == nullptr || !knowsSystem(state, *owner, planet->system)) continue;
        if (!rules.resupplyAt(state, cursor.owner, planet->location())) continue;
        places.push_back(planet->location());
    }
    // The order matters as well as the uniqueness, because the vehicle loop below looks sectors up
    // by binary search.
    sortUniqueLocations(places);
    if (places.empty()) return places;

    // A depot with a detected armed hostile in its sector is no place to go.
    movement::LocationLess const less;
    std::vector<Location> guarded;
    ArmedDesigns designs(rules, state);
    // Hostility toward the owner is worked out once per empire, indexed by empire number, instead
    // of once per vehicle.
    std::vector<char> hostileTo(state.empires.size());
    for (std::size_t other = 0; other < hostileTo.size(); ++other) {
        hostileTo[other] = state.hostile(cursor.owner, EmpireId{static_cast<std::int32_t>(other)}) ? 1 : 0;
    }
    for (Vehicle const& vehicle : state.vehicles) {
        if (!vehicle.isAlive() || vehicle.status == kVehicleMothballed) continue;
        auto const side = static_cast<std::size_t>(vehicle.owner.value);
        // A vehicle whose owner number matches no empire is passed over. The range tests must come
        // before the lookup, since a negative number cast to size_t would index far outside the
        // table.
        if (vehicle.owner.value < 0 || side >= hostileTo.size() || hostileTo[side] == 0) continue;
        // Vehicles away from the candidate sectors drop out here, before their design or detection
        // is looked at.
        if (!std::binary_search(places.begin(), places.end(), vehicle.location, less)) continue;
        if (!designs.armed(vehicle.design)) continue;
        // An undetected hostile leaves its depot in the list, so the result does not give its
        // presence away.
        if (!rules.detectsVehicle(state, cursor.owner, vehicle.id)) continue;
        guarded.push_back(vehicle.location);
    }
    // Several guards in one sector add it repeatedly; sorting also makes the binary search in the
    // next step valid.
    sortUniqueLocations(guarded);
    std::erase_if(places, [&](Location const& place) { return std::binary_search(guarded.begin(), guarded.end(), place, less); });
    return places;
}

// Facilities are the owner's repairing planets and bases; repairing ships are listed apart, since
// they can move away. One sector may appear in both lists. Allied colonies do not count, and
// hostile guards are not considered here.
RepairPlaces repairPlaces(Rules const& rules, GameState const& state, OrderCursor const& cursor) {
    RepairPlaces places;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != cursor.owner) continue;
        Object const* const planet = existingObject(state, colony->planet.value);
        if (planet == nullptr) continue;
        if (sumAbility(rules.planetAbilities(state, *colony), AbilityType::ComponentRepair) > 0) {
            places.facilities.push_back(planet->location());
        }
    }
    for (Vehicle const& vehicle : state.vehicles) {
        // Without the group test, a repair ship in the group would offer the group's own sector as
        // a destination.
        if (vehicle.owner != cursor.owner || !vehicle.isAlive() || inGroup(cursor, vehicle.id)) continue;
        VehicleType const type = rules.vehicleType(state, vehicle);
        if (type != VehicleType::Ship && type != VehicleType::Base) continue;
        if (sumAbility(rules.vehicleAbilities(state, vehicle), AbilityType::ComponentRepair) <= 0) continue;
        (type == VehicleType::Base ? places.facilities : places.ships).push_back(vehicle.location);
    }
    sortUniqueLocations(places.facilities);
    sortUniqueLocations(places.ships);
    return places;
}

// Appends without clearing or removing duplicates, so calls can accumulate into one list. Orders
// before `from` are ignored: with five orders and `from` 2, indexes 2 to 4 are read. An object of
// -1 names no warp point and claims nothing.
void addWarpClaims(OrderList const& list, std::size_t from, std::vector<std::int32_t>& claimed) {
    for (std::size_t i = from; i < list.size(); ++i) {
        if (isOrderKind(list[i].kind, OrderKind::WarpThrough) && list[i].object != -1) claimed.push_back(list[i].object);
    }
}

// Reads the whole order list of each of the owner's living vehicles outside the group. The result
// is unsorted and may repeat a number.
std::vector<std::int32_t> claimedByOthers(GameState const& state, OrderCursor const& cursor) {
    std::vector<std::int32_t> claimed;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == cursor.owner && vehicle.isAlive() && !inGroup(cursor, vehicle.id)) {
            addWarpClaims(vehicle.orders, 0, claimed);
        }
    }
    return claimed;
}

// Points come in galaxy order, then in each system's object order. Claims by other vehicles are
// not taken out here.
std::vector<ObjectId> unexploredWarpPoints(GameState const& state, EmpireId empire) {
    std::vector<ObjectId> points;
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return points;
    for (System const& system : state.galaxy.systems) {
        if (!knowsSystem(state, *owner, system.id)) continue;
        for (ObjectId const id : system.objects) {
            Object const* const point = existingObject(state, id.value);
            if (point == nullptr || point->kind != kObjectWarpPoint) continue;
            Object const* const far = existingObject(state, point->destination.value);
            // Asks hasExplored rather than knowsSystem: under the omnipresent option the latter is
            // true everywhere and would leave nothing to explore.
            if (far == nullptr || owner->knowledge.hasExplored(far->system)) continue;
            points.push_back(id);
        }
    }
    return points;
}

}  // namespace vastrel::game::orders
