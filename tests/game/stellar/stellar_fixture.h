/*
 * Builds the rule data and a fresh game state on which the stellar tests place objects, colonies,
 * designs and ships. makeStellarData extends the sample rule set and records the index of each
 * hull and component it adds; stellarData keeps one such result for all tests that need no special
 * data. StellarFixture refers to that data, fills its own state and then creates a turn context
 * over it. Its helpers write directly into this state, so later calls on the context work on what
 * a test has added. Designs store component and hull indexes, so a state must be used with the
 * rules it was built for.
 */
#pragma once
// A small galaxy for the stellar manipulation tests, over the sample data
// set (its sector types, planet sizes and system types) with a ship hull and
// one manipulator component per kind added: three systems on a line (Sol,
// Vega five squares east, Rigel six), three empires (the actor, an enemy at
// war with it, a friend under Non-Aggression) that have explored everything.

#include "game/abilities/ability.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::stellartest {

using testing::ability;

// Set on components that have abilities; armour and girders have none and use nothing. Fixture
// ships start with 1000.
inline constexpr std::int32_t kSupplyUsed = 100;
inline constexpr std::int32_t kStructure = 10;
// Links the girder's custom group to the requirement on the Construct Planet device. Both must
// carry the same number for the girder to count as material.
inline constexpr std::int32_t kMaterialGroup = 7;

// Value 1 of each kind's manipulator.
inline std::string kindValue(ManipulationKind kind) {
    switch (kind) {
        case ManipulationKind::CreatePlanet: return "5";
        case ManipulationKind::DestroyPlanet: return "3";
        case ManipulationKind::OpenWarpPoint: return "5";
        default: return "1";
    }
}

// The numbers are indexes into the hulls and components of these rules. A default of 0 is itself a
// valid index, so a field left unset would mean the first entry, not a missing one.
struct StellarData {
    std::shared_ptr<Rules const> rules;
    std::int32_t shipHull = 0;
    std::int32_t fighterHull = 0;
    std::int32_t mineHull = 0;
    std::int32_t troopHull = 0;
    std::int32_t firstManipulator = 0;  // one per kind, in kind order
    std::int32_t oneShotLance = 0;      // Destroy Star, destroyed on use
    std::int32_t girder = 0;            // 60 kT of the material group
    std::int32_t armour = 0;
    std::int32_t planetShield = 0;      // Stop Planet Destroyer
    std::int32_t cloak = 0;
    std::int32_t warpAnchor = 0;        // Stop Close Warp Point

    // Works because the devices are added one after another in kind order. If the first is
    // component 40, the kind with value 3 is component 43.
    [[nodiscard]] std::int32_t manipulator(ManipulationKind kind) const {
        return firstManipulator + static_cast<std::int32_t>(kind);
    }
};

// With `noSmallPlanets` the data set lacks every planet sector type of size
// Small.
inline StellarData makeStellarData(bool noSmallPlanets, std::function<void(ruleset::Ruleset&)> const& adjust = {}) {
    ruleset::Ruleset set = testing::sampleRuleset();
    // Runs before anything is added, so a caller may add or remove entries without shifting the
    // indexes recorded below. It cannot see the stellar hulls and components.
    if (adjust) adjust(set);
    StellarData data;
    auto const name = [](AbilityType type) { return std::string(abilityTypeName(type)); };
    Hull ship;
    ship.name = "Stellar Hull";
    ship.vehicleType = VehicleType::Ship;
    ship.enginesPerMove = 1;
    ship.tonnage = 1000;
    ship.abilities = {ability("Standard Ship Movement", "5"), ability("Master Computer", "1"),
                      ability(name(AbilityType::SupplyStorage), "1000")};
    // Taken before the push, when the size equals the index the new hull will get.
    data.shipHull = static_cast<std::int32_t>(set.vehicleSizes.size());
    set.vehicleSizes.push_back(ship);
    Hull fighter;
    fighter.name = "Stellar Fighter";
    fighter.vehicleType = VehicleType::Fighter;
    fighter.enginesPerMove = 1;
    fighter.abilities = {ability("Standard Ship Movement", "5")};
    data.fighterHull = static_cast<std::int32_t>(set.vehicleSizes.size());
    set.vehicleSizes.push_back(fighter);
    for (VehicleType const type : {VehicleType::Mine, VehicleType::Troop}) {
        // A copy of the fighter hull, movement ability included; only the name and vehicle type
        // differ.
        Hull small = fighter;
        small.name = type == VehicleType::Mine ? "Stellar Mine" : "Stellar Troop";
        small.vehicleType = type;
        (type == VehicleType::Mine ? data.mineHull : data.troopHull) = static_cast<std::int32_t>(set.vehicleSizes.size());
        set.vehicleSizes.push_back(small);
    }

    // Appends one component and returns its index. Later entries go behind it, so the index stays
    // valid.
    auto const add = [&](std::string label, std::vector<Ability> abilities, std::int32_t group = 0,
                         std::int32_t tonnage = 10) {
        Component made;
        made.name = std::move(label);
        // Derived from the growing component count, so each added component has a family of its
        // own: with 40 present, the next one gets 1040.
        made.family = 1000 + static_cast<std::int32_t>(set.components.size());
        made.structure = kStructure;
        made.tonnage = tonnage;
        // Must be read before the abilities are moved into the component below; afterwards the
        // list could be empty and the cost 0.
        made.supplyUsed = abilities.empty() ? 0 : kSupplyUsed;
        made.customGroup = group;
        made.abilities = std::move(abilities);
        set.components.push_back(std::move(made));
        return static_cast<std::int32_t>(set.components.size()) - 1;
    };
    // No other component may be added inside this loop, or the devices would no longer sit side by
    // side and the lookup by kind would be off.
    for (std::int32_t k = 0; k < kManipulationKindCount; ++k) {
        auto const kind = static_cast<ManipulationKind>(k);
        std::vector<Ability> abilities = {ability(name(manipulationAbility(kind)), kindValue(kind))};
        if (kind == ManipulationKind::ConstructPlanet) {
            // The requirement names the material group and 100. One girder has 60, so a ship with
            // two brings 120.
            abilities.push_back(ability(name(AbilityType::ConstructedPlanetRequirements),
                                        std::to_string(kMaterialGroup), "100"));
        }
        std::int32_t const made = add(std::string(manipulationKindName(kind)) + " Device", std::move(abilities));
        if (k == 0) data.firstManipulator = made;
    }
    data.oneShotLance = add("One-shot Lance", {ability(name(AbilityType::DestroyStar), "1"),
                                               ability(name(AbilityType::ComponentDestroyedOnUse), "1")});
    data.girder = add("Girder", {}, kMaterialGroup, 60);
    data.armour = add("Armour", {});
    data.planetShield = add("Planet Shield", {ability(name(AbilityType::StopPlanetDestroyer), "1")});
    data.warpAnchor = add("Warp Anchor", {ability(name(AbilityType::StopCloseWarpPoint), "1")});
    data.cloak = add("Cloak", {ability("Cloak Level", "EM Active", "5"), ability("Cloak Level", "EM Passive", "5")});
    if (noSmallPlanets) {
        // Only sector types are erased, so the recorded hull and component indexes still hold. The
        // remaining sector types move up, so their numbers differ from those in the unfiltered
        // data.
        std::erase_if(set.sectTypes, [](SectType const& type) {
            return type.physicalType == "Planet" && type.planetSize == "Small";
        });
    }
    // The rule set is moved away here, so all changes to it have to come before this line.
    data.rules = testing::makeRules(std::move(set));
    return data;
}

// Built on first use and then shared by the tests of the program, which is why it is handed out as
// const.
inline StellarData const& stellarData() {
    static StellarData const data = makeStellarData(false);
    return data;
}

// The default sector is 6, 6, so objects and ships placed without coordinates share one sector and
// can act on each other.
inline Location at(std::int32_t system, std::uint8_t x = 6, std::uint8_t y = 6) {
    return Location{SystemId{system}, Sector{x, y}};
}

inline Order manipulationOrder(ManipulationKind kind) {
    Order order;
    order.kind = 16;
    // The amount field carries the manipulation kind as its number.
    order.amount = static_cast<std::int32_t>(kind);
    return order;
}

// Each test gets its own state, while the rules are only referred to. The context is declared last
// and so destroyed first, before the state it works on.
struct StellarFixture : ::testing::Test {
    StellarData const& data;
    Rules const& rules;
    GameState state;
    std::unique_ptr<TurnContext> turn;

    // Only references are kept, so data passed by a derived fixture has to outlive it; a temporary
    // would leave them dangling.
    explicit StellarFixture(StellarData const& with = stellarData()) : data(with), rules(*with.rules) {
        state.turn = 10;
        char const* const names[] = {"Sol", "Vega", "Rigel"};
        std::int32_t const xs[] = {0, 5, 6};
        for (std::int32_t s = 0; s < 3; ++s) {
            System system;
            // The id must equal the position in the list, because systems are looked up by
            // indexing with it.
            system.id = SystemId{s};
            system.name = names[s];
            system.x = xs[s];
            state.galaxy.systems.edit().push_back(system);
        }
        // Indexed by the other empire's number. Entry 0 is a filler, as the loop over it starts at
        // 1.
        Treaty const towardActor[] = {Treaty::None, Treaty::War, Treaty::NonAggression};
        for (std::int32_t e = 0; e < 3; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = "Empire " + std::to_string(e);
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        for (std::int32_t e = 1; e < 3; ++e) {
            // Sets both directions, so for empire 1 both 0 to 1 and 1 to 0 are at war. Empires 1
            // and 2 keep the default relation to each other.
            for (auto [a, b] : {std::pair{0, e}, std::pair{e, 0}}) {
                Relation& relation = state.empires[static_cast<std::size_t>(a)].relations[static_cast<std::size_t>(b)];
                relation.contact = 1;
                relation.treaty = static_cast<std::uint8_t>(towardActor[e]);
            }
        }
        for (std::int32_t e = 0; e < 3; ++e)
            for (std::int32_t s = 0; s < 3; ++s) state.markSystemSeen(EmpireId{e}, SystemId{s});
        // Created last, when systems, empires, relations and explored systems are in place.
        turn = std::make_unique<TurnContext>(rules, state);
    }

    ObjectId object(std::uint8_t kind, Location where, std::string name, std::string size = {}) {
        Object made;
        made.kind = kind;
        made.sector = where.sector;
        made.name = std::move(name);
        made.size = std::move(size);
        return state.addObject(std::move(made), where.system);
    }
    ObjectId star(std::int32_t system = 0) {
        return object(kObjectStar, at(system), std::string(state.galaxy.systems[static_cast<std::size_t>(system)].name) + " Star");
    }
    void colonise(ObjectId planet, std::int32_t owner) {
        Colony colony;
        colony.planet = planet;
        colony.owner = EmpireId{owner};
        colony.population.push_back(PopulationGroup{EmpireId{owner}, 100});
        // Colonies are indexed by the planet's object id, so the planet has to be added first. A
        // colony already there is replaced.
        state.colonies[static_cast<std::size_t>(planet.value)] = std::move(colony);
    }
    // Two warp points leading to each other.
    std::pair<ObjectId, ObjectId> link(Location a, Location b) {
        ObjectId const one = object(kObjectWarpPoint, a, "Warp Point");
        ObjectId const two = object(kObjectWarpPoint, b, "Warp Point");
        // Both records must exist before either can name the other, so the destinations are set
        // afterwards.
        state.galaxy.objects.edit()[static_cast<std::size_t>(one.value)].destination = two;
        state.galaxy.objects.edit()[static_cast<std::size_t>(two.value)].destination = one;
        return {one, two};
    }

    // A negative hull selects the stellar ship hull. Each call adds a new design, even for the
    // same components.
    std::int32_t design(std::int32_t owner, std::vector<std::int32_t> const& components,
                        std::int32_t hull = -1) {
        Design made;
        made.owner = EmpireId{owner};
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hull < 0 ? data.shipHull : hull;
        for (std::int32_t const component : components) made.entries.push_back(DesignEntry{component, -1});
        std::int32_t const id = state.addDesign(std::move(made));
        return id;
    }
    VehicleId ship(std::int32_t owner, std::vector<std::int32_t> const& components, Location where = at(0),
                   std::int32_t hull = -1) {
        Vehicle vehicle;
        vehicle.owner = EmpireId{owner};
        vehicle.design = design(owner, components, hull);
        vehicle.location = where;
        vehicle.supply = 1000;
        vehicle.movement = 5;
        // Uses the next vehicle id before the ship is added, so names differ and a log entry can
        // be matched to its ship.
        vehicle.name = "Ship " + std::to_string(state.next_vehicle_id);
        return state.addVehicle(std::move(vehicle)).id;
    }
    VehicleId manipulator(ManipulationKind kind, Location where = at(0)) {
        return ship(0, {data.armour, data.manipulator(kind)}, where);
    }
    // The id must belong to a vehicle still in the list; for one that may be gone, call
    // findVehicle and test for null.
    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    // The check as a turn makes it (movement) or the system view (planning).
    std::string check(std::vector<VehicleId> const& ids, Order const& order,
                      ManipulationMode mode = ManipulationMode::Movement) {
        ManipulationPlan plan(rules, state, order, mode, nullptr);
        return plan.check(ids);
    }
};

}  // namespace vastrel::game::stellartest
