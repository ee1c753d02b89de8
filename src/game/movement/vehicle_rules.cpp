// Rule queries and small actions on single vehicles: keeping supply, cargo
// and movement within limits, cloaks, colonising checks, repair, supply per
// move, self-destruction, building a vehicle and using a component.

#include "datafile/names.h"
#include "game/abilities/ability_kinds.h"
#include "game/abilities/ability_totals.h"
#include "game/movement/movement_queries.h"
#include "game/movement/movement_rules.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/ship_speed.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vastrel::game {
namespace {

// Vehicles are held here to what their hull and working components allow, and most questions about
// them are answered from ability totals. refreshVehicleLimits is the centre: it cuts supply, then
// cargo, then movement, and has to run after a component is lost, as useComponent does. Nearly
// everything else only reads the state; createVehicle and useComponent are the two that take it to
// change it. Sums over components or vehicles saturate in 64 bits and are narrowed at the end, so
// huge totals stop at a limit instead of wrapping.
constexpr std::int64_t kUnlimitedSupply = 60'000;
constexpr std::int64_t kRepairPointsCap = 2'000'000'000;
// The most movement a single use of a component can give, however large its energy value.
constexpr std::int32_t kMostExtraMovement = 1000;
constexpr std::int32_t kWaypointSlots = 10;

// A negative index or one past the list gives null, so each caller has to decide what a vehicle
// without a design means.
Design const* designOf(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// The value has to be above zero: a component that lists a movement ability of 0 is no engine, and
// limitedSupplyPerMove then charges nothing for it.
bool isEngine(AbilityList abilities) noexcept {
    return std::any_of(abilities.begin(), abilities.end(), [](ParsedAbility const& ability) {
        return (ability.type == AbilityType::StandardShipMovement || ability.type == AbilityType::MovementBonus ||
                ability.type == AbilityType::ExtraMovementGeneration) &&
               ability.value1 > 0;
    });
}

// Rock is the fallback, so a surface name that is neither ice nor gas asks for the rock ability.
AbilityType colonizingAbility(std::string_view surface) noexcept {
    if (datafile::sameName(surface, "Ice")) return AbilityType::ColonizePlanetIce;
    if (datafile::sameName(surface, "Gas Giant") || datafile::sameName(surface, "Gas")) {
        return AbilityType::ColonizePlanetGas;
    }
    return AbilityType::ColonizePlanetRock;
}

// Negative values become 0 and large ones stop at the top: -5 gives 0, and 3,000,000,000 gives
// 2,147,483,647.
std::int32_t clampInt32(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// Population goes first, then units, until the cargo fits the capacity.
void trimCargoTo(Rules const& rules, GameState const& state, Vehicle& vehicle, std::int32_t capacity) {
    std::int64_t excess = rules.cargoUsed(state, vehicle.cargo) - capacity;
    if (excess <= 0) return;
    // At least 1, so that a setting of zero or less cannot keep the loop below from making
    // progress.
    std::int64_t const mass = std::max<std::int64_t>(1, rules.settings.integer("Population Mass", 5));
    auto& people = vehicle.cargo.population;
    // One is taken at a time from the front entry. With 33 used, room for 20 and a mass of 5, the
    // excess goes 13, 8, 3, -2, so three people are lost and no units. An entry that runs out is
    // erased, which brings the next one to the front.
    while (excess > 0 && !people.empty()) {
        people.front().amount -= 1;
        excess -= mass;
        if (people.front().amount <= 0) people.erase(people.begin());
    }
    auto& units = vehicle.cargo.units;
    while (excess > 0 && !units.empty()) {
        Design const* const design = designOf(state, units.front().design);
        Hull const* const hull =
            design == nullptr ? nullptr : rules.vehicleSize(static_cast<std::uint32_t>(design->hull));
        units.front().count -= 1;
        // A unit whose design or hull is not found counts as 1 ton, so each pass lowers the
        // excess.
        excess -= std::max<std::int64_t>(1, hull == nullptr ? 0 : hull->tonnage);
        if (units.front().count <= 0) units.erase(units.begin());
    }
}

// The kinds of ability that refreshVehicleLimits reads of a ship or base:
// its supply, cargo room and speed.
constexpr AbilityKinds kLimitKinds{
    AbilityType::QuantumReactor,       AbilityType::SupplyStorage,  AbilityType::CargoStorage,
    AbilityType::StandardShipMovement, AbilityType::MovementBonus,  AbilityType::ExtraMovementGeneration,
    AbilityType::MasterComputer,       AbilityType::ShipBridge,     AbilityType::ShipAuxiliaryControl,
    AbilityType::ShipCrewQuarters,     AbilityType::ShipLifeSupport};

bool isLimitKind(AbilityType type) noexcept { return kLimitKinds.holds(type); }

// Appends the numbers of an ability without its texts: every total the
// limit kinds are read with looks at the kind and the numbers only, and
// copying the texts would cost an allocation apiece.
void appendFigures(std::vector<ParsedAbility>& list, ParsedAbility const& ability) {
    // The new entry's texts stay empty, so such a list is fit for totals but not for anything that
    // shows or parses an ability's text.
    ParsedAbility& figures = list.emplace_back();
    figures.type = ability.type;
    figures.value1 = ability.value1;
    figures.value2 = ability.value2;
    figures.hasFamily = ability.hasFamily;
    figures.family = ability.family;
}

// Rules::vehicleAbilities of a ship or base cut down to the limit kinds, in
// the same order, into `kept`. Every total those kinds are read with looks at
// entries of one kind only, so the totals come out as from the whole list.
void limitAbilities(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                    std::vector<ParsedAbility>& kept) {
    // The caller hands in the same list each time, so it must be emptied before the first return,
    // or a mothballed ship would be judged by the abilities of the vehicle before it. Clearing
    // keeps the memory for the next call.
    kept.clear();
    // An empty list makes the storage and cargo totals come out as 0, so a mothballed ship loses
    // its cargo and any supply short of the unlimited mark.
    if (vehicle.status == kVehicleMothballed) return;
    auto keep = [&](AbilityList list) {
        for (ParsedAbility const& ability : list) {
            if (isLimitKind(ability.type)) appendFigures(kept, ability);
        }
    };
    if (!vehicle.stacks.empty()) {
        keep(rules.vehicleAbilities(state, vehicle));
        return;
    }
    Design const* const design = designOf(state, vehicle.design);
    if (design == nullptr) return;
    keep(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull)));
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        auto const component = static_cast<std::uint32_t>(design->entries[i].component);
        // Battles ask this after every hit that destroys a component: whether
        // an entry works is only worth asking when it would add something.
        if (!rules.kindsOfComponent(component).holdsAnyOf(kLimitKinds)) continue;
        // The entry's index in the design is also its place in the vehicle's damage list, so it is
        // the index, not the component number, that is asked about.
        if (rules.component(component) == nullptr || !rules.componentWorks(state, vehicle, i)) continue;
        keep(rules.abilitiesOfComponent(component));
    }
}

}  // namespace

// Limits are only ever lowered to here: supply and movement below their limit stay as they are,
// apart from negative supply, which becomes 0. Units and other types take the general queries,
// while ships and bases work from one gathered list.
void Rules::refreshVehicleLimits(GameState const& state, Vehicle& vehicle) const {
    VehicleType const type = vehicleType(state, vehicle);
    if (!isShipOrBase(type)) {
        // 60000 is left alone even when the vehicle lost its unlimited
        // supply: the supply phase settles it.
        if (vehicle.supply != kUnlimitedSupply && usesSupply(state, vehicle) && !unlimitedSupply(state, vehicle)) {
            vehicle.supply = vehicle.supply < 0 ? 0 : std::min(vehicle.supply, supplyStorage(state, vehicle));
        }
        trimCargo(state, vehicle);
        clampMovement(state, vehicle);
        return;
    }
    // Ships and bases answer every question from their own ability list
    // (battles ask this after each hit that destroys a component), so the
    // list is gathered once, and only the kinds the steps read; none of the
    // steps changes it, and none comes back here, so the thread keeps one
    // list for every call instead of allocating it each time.
    thread_local std::vector<ParsedAbility> abilities;
    limitAbilities(*this, state, vehicle, abilities);
    // A base needs no reactor to be unlimited. The status is tested as well because a mothballed
    // base is still of type Base.
    bool const unlimited =
        vehicle.status != kVehicleMothballed &&
        (type == VehicleType::Base || hasAbility(abilities, AbilityType::QuantumReactor));
    if (vehicle.supply != kUnlimitedSupply && !unlimited) {
        // With room for 500, a supply of 900 becomes 500, 200 stays and -20 becomes 0.
        std::int64_t const storage = sumAbilityValue(abilities, AbilityType::SupplyStorage, 0);
        vehicle.supply = vehicle.supply < 0 ? 0 : std::min(vehicle.supply, storage);
    }
    trimCargoTo(*this, state, vehicle, clampTo32(sumAbilityValue(abilities, AbilityType::CargoStorage, 0)));
    // A destroyed vehicle has had its supply and cargo cut by now, but keeps the movement it had.
    if (!vehicle.isAlive()) return;
    std::int32_t speed = 0;
    // The turn named is the first free one: with immobile_until at 14 the speed is 0 on turns 12
    // and 13 and normal on 14. A base stays at 0 either way.
    if (state.turn < vehicle.immobile_until) {
        speed = 0;
    } else if (type == VehicleType::Ship) {
        speed = std::max(0, detail::shipSpeedWith(*this, state, vehicle, abilities));
    }
    // Movement already spent is not given back: with 4 left, a speed of 6 leaves 4 and a speed of
    // 2 leaves 2.
    vehicle.movement = std::min(vehicle.movement, speed);
}

// For callers without a gathered ability list: the capacity is asked afresh, then the same
// trimming runs.
void Rules::trimCargo(GameState const& state, Vehicle& vehicle) const {
    trimCargoTo(*this, state, vehicle, cargoCapacity(state, vehicle));
}

// One sensor type is enough, but its level must be above 1; a cloak level of 1 does not count. The
// ability list is gathered once for all sensor types.
bool Rules::canCloak(GameState const& state, Vehicle const& vehicle) const {
    if (vehicle.status == kVehicleMothballed) return false;
    std::vector<ParsedAbility> const abilities = vehicleAbilities(state, vehicle);
    for (int sensor = 0; sensor < kSensorTypeCount; ++sensor) {
        if (bestLevelOfKind(abilities, AbilityType::CloakLevel, static_cast<SensorType>(sensor)) > 1) return true;
    }
    return false;
}

// Having a cloak is not enough to use it: there must be some supply left, unless the vehicle needs
// none.
bool Rules::canCloakNow(GameState const& state, Vehicle const& vehicle) const {
    return canCloak(state, vehicle) && (vehicle.supply > 0 || unlimitedSupply(state, vehicle));
}

// Only entries that have a cloak and still work are counted, each at the supply use of the
// component as mounted. Mothballed vehicles and those without a known design use 0.
std::int64_t Rules::cloakSupply(GameState const& state, Vehicle const& vehicle) const {
    if (vehicle.status == kVehicleMothballed) return 0;
    Design const* const design = designOf(state, vehicle.design);
    if (design == nullptr) return 0;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        auto const component = static_cast<std::uint32_t>(design->entries[i].component);
        if (!hasAbility(abilitiesOfComponent(component), AbilityType::CloakLevel)) continue;
        if (!componentWorks(state, vehicle, i)) continue;
        total = saturatingAdd(total, std::int64_t{mountedComponent(design->entries[i]).supply});
    }
    return total;
}

// Each stack counts by its size, so two vehicles with counts of 10 and 3 give 13. Units carried as
// cargo are not vehicles of the state and are not counted.
std::int32_t Rules::unitsInSpace(GameState const& state, EmpireId empire) const {
    std::int64_t total = 0;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || !vehicle.isAlive() || !isUnit(vehicleType(state, vehicle))) continue;
        total = saturatingAdd(total, std::int64_t{vehicle.count});
    }
    return clampInt32(total);
}

// The answer is the first reason against colonizing, or an empty text when there is none. The
// index is checked before the object is read, and detection comes before the colony test, so an
// owner who cannot see the planet is not told that it is colonized.
std::string Rules::checkColonize(GameState const& state, Vehicle const& vehicle, ObjectId object) const {
    if (object.value < 0 || static_cast<std::size_t>(object.value) >= state.galaxy.objects.size()) {
        return "No such planet";
    }
    if (!movement::objectInSystem(state.galaxy, object)) return "That planet no longer exists";
    Object const& planet = state.galaxy.objects[static_cast<std::size_t>(object.value)];
    if (planet.kind != kObjectPlanet) return "Only planets can be colonized";
    if (!detectsPlanet(state, vehicle.owner, object)) return "There is no planet here to colonize";
    if (state.findColony(object) != nullptr) return "The planet is already colonized";
    return checkColonizeSurface(state, vehicle, planet);
}

// The part of the check that depends on the ship, the game options and the object's surface and
// atmosphere, not on who holds or sees the planet.
std::string Rules::checkColonizeSurface(GameState const& state, Vehicle const& vehicle, Object const& object) const {
    if (!hasAbility(vehicleAbilities(state, vehicle), colonizingAbility(object.surface))) {
        return fmt::format("{} cannot colonize {} planets", vehicle.name, object.surface);
    }
    Empire const* const owner = state.findEmpire(vehicle.owner);
    // An owner that is not found has no race to compare with, so under either restriction the
    // answer is a refusal.
    if (state.options.only_breathable &&
        (owner == nullptr || !datafile::sameName(object.atmosphere, owner->race.atmosphere))) {
        return "Only planets with a breathable atmosphere may be colonized in this game";
    }
    if (state.options.only_home_type &&
        (owner == nullptr || !datafile::sameName(object.surface, owner->race.native_surface))) {
        return "Only planets of the home planet type may be colonized in this game";
    }
    return {};
}

// Adds up the empire's colonies and living vehicles at exactly this location. The helper walks a
// whole system, so the location is compared again for each vehicle.
std::int64_t Rules::repairPoints(GameState const& state, EmpireId empire, Location const& location,
                                 SystemVehicles const* vehicles) const {
    std::int64_t total = 0;
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner != empire) continue;
        total = saturatingAdd(total, sumAbility(planetAbilities(state, *colony), AbilityType::ComponentRepair));
    }
    anyVehicleIn(state, vehicles, location.system, [&](Vehicle const& vehicle) {
        if (vehicle.owner != empire || !vehicle.isAlive() || vehicle.location != location) return false;
        total = saturatingAdd(total, vehicleAbilityTotal(state, vehicle, AbilityType::ComponentRepair, 0));
        // False even after adding, because true would end the walk at the first vehicle that
        // repairs.
        return false;
    });
    return std::min(total, kRepairPointsCap);
}

std::int32_t Rules::repairRate(GameState const& state, EmpireId empire, Location const& location,
                               SystemVehicles const* vehicles) const {
    std::int64_t const points = repairPoints(state, empire, location, vehicles);
    if (points <= 0) return 0;
    std::int64_t percent = 100;
    if (Empire const* const owner = state.findEmpire(empire)) {
        Race const& race = owner->race;
        Culture const* const ways = culture(race);
        // The three parts are added, not multiplied: an aptitude of 110, a trait of 10 and a
        // culture of -5 give 115 percent, so 200 points become 230. Without an empire it stays at
        // 100.
        percent = std::int64_t{race.characteristic(Characteristic::RepairAptitude)} + traitBonus(race, "Repair") +
                  (ways == nullptr ? 0 : ways->repair);
    }
    return clampInt32(percentOf(points, percent));
}

// Unlimited supply is ruled out here, because the function below does not ask about it and would
// charge for the engines all the same.
std::int64_t Rules::supplyPerMove(GameState const& state, Vehicle const& vehicle) const {
    if (unlimitedSupply(state, vehicle)) return 0;
    return movement::limitedSupplyPerMove(*this, state, vehicle);
}

std::int64_t movement::limitedSupplyPerMove(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    // Damaged entries use nothing; units carried in stacks are whole.
    auto engineSupply = [&](Design const& design, Vehicle const* damaged) {
        // Sums the supply use of the engines alone. A null vehicle means no damage is looked at,
        // and every engine in the design counts.
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < design.entries.size(); ++i) {
            if (!isEngine(rules.abilitiesOfComponent(static_cast<std::uint32_t>(design.entries[i].component)))) continue;
            if (damaged != nullptr && !rules.componentWorks(state, *damaged, i)) continue;
            sum = saturatingAdd(sum, std::int64_t{rules.mountedComponent(design.entries[i]).supply});
        }
        return sum;
    };
    std::int64_t supply = 0;
    // Units in stacks may have different designs, so each stack is priced by its own: 3 units
    // using 2 each and 2 using 5 each make 16.
    if (isUnit(rules.vehicleType(state, vehicle)) && !vehicle.stacks.empty()) {
        for (UnitStack const& stack : unitStacks(vehicle)) {
            Design const* const design = designOf(state, stack.design);
            if (design == nullptr) continue;
            supply = saturatingAdd(supply, saturatingMultiply(engineSupply(*design, nullptr), std::int64_t{stack.count}));
        }
    } else if (Design const* const design = designOf(state, vehicle.design)) {
        supply = engineSupply(*design, &vehicle);
        if (isUnit(rules.vehicleType(state, vehicle))) {
            // A count of zero or less is charged as one unit.
            supply = saturatingMultiply(supply, std::int64_t{std::max(vehicle.count, 1)});
        }
    }
    return rules.supplyCost(state, vehicle.owner, supply);
}

// Satellites, mines and drones need no component for it; ships and bases need the ability, and
// other types cannot do it at all.
bool Rules::canSelfDestruct(GameState const& state, Vehicle const& vehicle) const {
    if (!vehicle.isAlive()) return false;
    switch (vehicleType(state, vehicle)) {
    case VehicleType::Satellite:
    case VehicleType::Mine:
    case VehicleType::Drone: return true;
    case VehicleType::Ship:
    case VehicleType::Base: return hasAbility(vehicleAbilities(state, vehicle), AbilityType::SelfDestruct);
    default: return false;
    }
}

// The vehicle is put together as a local and joins the state only in the last step, when its name,
// supply and first order are set.
Vehicle& Rules::createVehicle(GameState& state, EmpireId empire, std::int32_t design, Location const& location,
                              std::int32_t waypointSlot) const {
    Vehicle vehicle;
    vehicle.owner = empire;
    vehicle.design = design;
    vehicle.location = location;
    vehicle.count = 1;
    vehicle.built_turn = state.turn;
    vehicle.movement = 0;
    // With an unknown design the vehicle is still made, but it keeps its default name and gets no
    // damage entries.
    if (Design* const made = design < 0 || static_cast<std::size_t>(design) >= state.designs.size()
                                 ? nullptr
                                 : &state.designs.edit()[static_cast<std::size_t>(design)]) {
        vehicle.name = state.newVehicleName(*made);
        // One zero for each entry, so that an entry's index can be used directly in the damage
        // list.
        vehicle.component_damage.assign(made->entries.size(), 0);
        if (made->built < std::numeric_limits<std::int32_t>::max()) ++made->built;
    }
    // The capacity is asked of the vehicle itself, so its design and damage list have to be in
    // place first.
    vehicle.supply = supplyCapacity(state, vehicle);
    // Slots 0 to 9 are real; any other number, such as -1, means the vehicle starts without
    // orders, as does a slot that is not set.
    if (Empire const* const owner = state.findEmpire(empire);
        owner != nullptr && waypointSlot >= 0 && waypointSlot < kWaypointSlots) {
        Waypoint const& waypoint = owner->waypoints[static_cast<std::size_t>(waypointSlot)];
        if (waypoint.set != 0) {
            Order order;
            order.kind = movement::kOrderMoveTo;
            order.location = waypoint.location;
            vehicle.orders.push_back(order);
        }
    }
    return state.addVehicle(std::move(vehicle));
}

// Returns the extra movement gained. Zero is also the answer when nothing could be used, or when
// the use only brought supply.
std::int32_t Rules::useComponent(GameState& state, VehicleId id, std::int32_t entry) const {
    Vehicle* const vehicle = state.findVehicle(id);
    if (vehicle == nullptr || !vehicle->isAlive() || entry < 0) return 0;
    Design const* const design = designOf(state, vehicle->design);
    if (design == nullptr || static_cast<std::size_t>(entry) >= design->entries.size()) return 0;
    auto const index = static_cast<std::size_t>(entry);
    DesignEntry const used = design->entries[index];
    // Read from the rules rather than from the vehicle, so the energy and resupply still count
    // after the component is destroyed below.
    AbilityList const abilities = abilitiesOfComponent(static_cast<std::uint32_t>(used.component));
    if (hasAbility(abilities, AbilityType::ComponentDestroyedOnUse)) {
        // The damage list may be shorter than the design, and has to be grown before the entry's
        // place is written.
        if (vehicle->component_damage.size() < design->entries.size()) {
            vehicle->component_damage.resize(design->entries.size(), 0);
        }
        // Damage equal to the full structure of the mounted component is what marks it destroyed.
        vehicle->component_damage[index] = mountedComponent(used).structure;
        // Done before the resupply, so that storage lost with the component no longer counts as
        // room for it.
        refreshVehicleLimits(state, *vehicle);
    }
    std::int64_t const energy = sumAbility(abilities, AbilityType::EmergencyEnergy);
    std::int64_t const resupply = sumAbility(abilities, AbilityType::EmergencyResupply);
    if (resupply > 0 && vehicle->status != kVehicleMothballed && !unlimitedSupply(state, *vehicle)) {
        // The inner minimum stops at the storage and the outer maximum keeps a use from lowering
        // supply. With room for 500 and a resupply of 400, a supply of 300 becomes 500, while 600
        // stays 600.
        vehicle->supply = std::max(vehicle->supply,
                                   std::min(supplyStorage(state, *vehicle), saturatingAdd(vehicle->supply, resupply)));
        clampMovement(state, *vehicle);
    }
    // Speed is asked after the damage is done, so a vehicle that cannot move, perhaps because this
    // use cost it the component, gains nothing.
    if (energy <= 0 || vehicleSpeed(state, *vehicle) <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(energy, kMostExtraMovement));
}

}  // namespace vastrel::game
