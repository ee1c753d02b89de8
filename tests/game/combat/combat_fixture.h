#pragma once
// A small data set for the combat rules: hulls of each kind that fights,
// armor, engines, weapons, shield generators, a master computer, a reactor,
// emissive armor and a mount or two; states with one design per test.

#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::combattest {

enum HullIndex : std::int32_t { kShip, kBase, kFighter, kTroop };
enum PartIndex : std::int32_t {
    kPlate,       // 10, Armor
    kHeavyPlate,  // 20, Armor
    kEngine,      // 10, Standard Ship Movement
    kGun,         // 10, Direct Fire, 20 ranges
    kShield,      // 10, Shield Generation 25
    kPhase,       // 10, Phased Shield Generation 15
    kComputer,    // 10, Master Computer
    kReactor,     // 10, Quantum Reactor
    kGlow,        // 10, Emissive Armor 5
    kRegenPlate,  // 10, Armor and Armor Regeneration
    kWarhead,     // 10, Warhead
    kBooster,     // 10, Shield Generation From Damage 3
    kAim,         // 10, Combat To Hit Offense Plus 15
    kHuge,        // 10, Direct Fire, 60,000 at range 1
    kFirstExtra,
};
enum MountIndex : std::int32_t { kLongMount, kHeavyMount };

inline Component part(std::string name, std::int32_t structure, std::vector<Ability> abilities) {
    Component made;
    made.name = std::move(name);
    made.structure = structure;
    made.tonnage = structure;
    made.family = 100 + structure;
    made.abilities = std::move(abilities);
    return made;
}

inline Component weapon(std::string name, WeaponType type, std::vector<std::int32_t> damage) {
    Component made = part(std::move(name), 10, {});
    made.weapon.type = type;
    made.weapon.damageAtRange = std::move(damage);
    return made;
}

inline Hull hull(std::string name, VehicleType type) {
    Hull made;
    made.name = std::move(name);
    made.vehicleType = type;
    made.tonnage = 500;
    return made;
}

// Damage 40 at range 1 falling by 1 a square to 21 at range 20.
inline std::vector<std::int32_t> fallingDamage() {
    std::vector<std::int32_t> damage;
    for (std::int32_t range = 1; range <= 20; ++range) damage.push_back(41 - range);
    return damage;
}

// `extra` components come after the fixed ones, from index kFirstExtra.
inline std::shared_ptr<Rules const> combatRules(ruleset::Settings settings = {}, std::vector<Component> extra = {}) {
    using testing::ability;
    ruleset::Ruleset set;
    set.vehicleSizes = {hull("Ship", VehicleType::Ship), hull("Base", VehicleType::Base),
                        hull("Fighter", VehicleType::Fighter), hull("Troop", VehicleType::Troop)};
    set.components = {
        part("Plate", 10, {ability("Armor", "1")}),
        part("Heavy Plate", 20, {ability("Armor", "1")}),
        part("Engine", 10, {ability("Standard Ship Movement", "1")}),
        weapon("Gun", WeaponType::DirectFire, fallingDamage()),
        part("Shield", 10, {ability("Shield Generation", "25")}),
        part("Phase", 10, {ability("Phased Shield Generation", "15")}),
        part("Computer", 10, {ability("Master Computer", "1")}),
        part("Reactor", 10, {ability("Quantum Reactor", "1")}),
        part("Glow", 10, {ability("Emissive Armor", "5")}),
        part("Regen Plate", 10, {ability("Armor", "1"), ability("Armor Regeneration", "1")}),
        weapon("Warhead", WeaponType::Warhead, {80}),
        part("Booster", 10, {ability("Shield Generation From Damage", "3")}),
        part("Aim", 10, {ability("Combat To Hit Offense Plus", "15")}),
        weapon("Huge", WeaponType::DirectFire, {60'000}),
    };
    set.components.insert(set.components.end(), extra.begin(), extra.end());
    Mount longMount;
    longMount.longName = "Long";
    longMount.weaponTypeRequirement = "Any";
    longMount.rangeModifier = 2;
    Mount heavyMount;
    heavyMount.longName = "Heavy";
    heavyMount.shieldPercent = 200;
    heavyMount.structurePercent = 150;
    heavyMount.damagePercent = 200;
    set.mounts = {longMount, heavyMount};
    Culture warlike;
    warlike.name = "Warlike";
    warlike.spaceCombat = 100;
    set.cultures = {warlike};
    set.facilities = {
        testing::facility("Ward I", 1, 1, {}, {ability("Planet - Shield Generation", "10")}),
        testing::facility("Ward II", 1, 2, {}, {ability("Planet - Shield Generation", "30")}),
        testing::facility("Screen", 2, 1, {}, {ability("Planet - Shield Generation", "5")}),
        testing::facility("Mine", 3, 1, {}, {}),
    };
    set.settings = std::move(settings);
    return testing::makeRules(std::move(set));
}

inline DesignEntry entry(std::int32_t component, std::int32_t mount = -1) { return DesignEntry{component, mount}; }

inline Design design(std::int32_t hullIndex, std::vector<DesignEntry> entries) {
    Design made;
    made.name = "Design";
    made.hull = hullIndex;
    made.entries = std::move(entries);
    return made;
}

inline std::vector<DesignEntry> entries(std::initializer_list<std::int32_t> components) {
    std::vector<DesignEntry> made;
    for (std::int32_t const c : components) made.push_back(entry(c));
    return made;
}

struct CombatTest : ::testing::Test {
    std::shared_ptr<Rules const> rulesHeld = combatRules();
    Rules const& rules = *rulesHeld;
    GameState state;

    std::int32_t addDesign(std::int32_t hullIndex, std::vector<DesignEntry> list) {
        return state.addDesign(design(hullIndex, std::move(list)));
    }
    // A vehicle of a new design; the reference lives until the next vehicle.
    Vehicle& addVehicle(std::int32_t hullIndex, std::vector<DesignEntry> list) {
        Vehicle vehicle;
        vehicle.name = "Target";
        vehicle.design = addDesign(hullIndex, std::move(list));
        return state.addVehicle(std::move(vehicle));
    }
    Vehicle& addShip(std::initializer_list<std::int32_t> components) { return addVehicle(kShip, entries(components)); }
};

}  // namespace vastrel::game::combattest
