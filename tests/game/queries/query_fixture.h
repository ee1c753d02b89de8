#pragma once
// Small data sets built in code for the rule queries' tests, a state whose
// designs and vehicles sit on them, and the sample data set as Rules.

#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::querytest {

inline Ability ability(std::string name, std::string value1 = "0", std::string value2 = "0") {
    return Ability{std::move(name), "", std::move(value1), std::move(value2)};
}

inline Hull hullOf(VehicleType type, std::int32_t tonnage, std::int32_t enginesPerMove = 1,
                   std::vector<Ability> abilities = {}) {
    Hull hull;
    hull.name = "Hull";
    hull.vehicleType = type;
    hull.tonnage = tonnage;
    hull.enginesPerMove = enginesPerMove;
    hull.usesEngines = true;
    hull.abilities = std::move(abilities);
    return hull;
}

// A part any vehicle type may carry.
inline Component partOf(std::string name, std::vector<Ability> abilities, std::int32_t family = 0,
                        std::int32_t tonnage = 10, std::int32_t structure = 10) {
    Component component;
    component.name = std::move(name);
    component.abilities = std::move(abilities);
    component.family = family;
    component.tonnage = tonnage;
    component.structure = structure;
    component.vehicleTypes = 0xFF;
    return component;
}

inline Component weaponOf(std::string name, WeaponType type, std::vector<std::int32_t> damage,
                          std::int32_t family = 0) {
    Component component = partOf(std::move(name), {}, family);
    component.weapon.type = type;
    component.weapon.damageAtRange = std::move(damage);
    return component;
}

// A data set of hulls, components and mounts; each add answers the record's
// position in its table.
struct DataSet {
    ruleset::Ruleset set;

    std::int32_t add(Hull hull) {
        set.vehicleSizes.push_back(std::move(hull));
        return static_cast<std::int32_t>(set.vehicleSizes.size() - 1);
    }
    std::int32_t add(Component component) {
        set.components.push_back(std::move(component));
        return static_cast<std::int32_t>(set.components.size() - 1);
    }
    std::int32_t add(Mount mount) {
        set.mounts.push_back(std::move(mount));
        return static_cast<std::int32_t>(set.mounts.size() - 1);
    }
    std::int32_t add(RacialTrait trait) {
        set.racialTraits.push_back(std::move(trait));
        return static_cast<std::int32_t>(set.racialTraits.size() - 1);
    }

    [[nodiscard]] std::shared_ptr<Rules const> rules() const {
        return std::make_shared<Rules const>(set, std::filesystem::path{});
    }
};

// A game state of one or two empires, with designs and vehicles added
// straight into its lists.
struct Fleetyard {
    GameState state;

    explicit Fleetyard(std::size_t empires = 1) {
        for (std::size_t i = 0; i < empires; ++i) {
            Empire empire;
            empire.id = EmpireId{static_cast<std::int32_t>(i)};
            state.empires.push_back(empire);
        }
    }

    std::int32_t design(std::int32_t hull, std::vector<DesignEntry> entries, std::string name = "Design") {
        Design design;
        design.owner = EmpireId{0};
        design.name = std::move(name);
        design.hull = hull;
        design.entries = std::move(entries);
        return state.addDesign(std::move(design));
    }

    // An undamaged vehicle of the design with supply to spare.
    Vehicle vehicle(std::int32_t design, std::int32_t count = 1) const {
        Vehicle vehicle;
        vehicle.id = VehicleId{0};
        vehicle.owner = EmpireId{0};
        vehicle.design = design;
        vehicle.name = "Vessel";
        vehicle.count = count;
        vehicle.supply = 1000;
        return vehicle;
    }
};

inline std::vector<DesignEntry> entriesOf(std::initializer_list<std::int32_t> components) {
    std::vector<DesignEntry> entries;
    for (std::int32_t const component : components) entries.push_back(DesignEntry{component, -1});
    return entries;
}

// The sample data set of the tests, loaded once per test program.
inline std::shared_ptr<Rules const> const& sampleRules() {
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::LoadResult loaded =
            ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        EXPECT_TRUE(loaded.ruleset.has_value());
        if (!loaded.ruleset) return std::make_shared<Rules const>(ruleset::Ruleset{}, std::filesystem::path{});
        return std::make_shared<Rules const>(std::move(*loaded.ruleset), std::filesystem::path{});
    }();
    return rules;
}

}  // namespace vastrel::game::querytest
