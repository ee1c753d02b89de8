#pragma once
// A sample game in which the first empire founds colonies: the sample data
// set with three planet sizes of known room ("Narrow Rock": 30 people and
// 100 cargo spaces; "Bare Rock": 1,000 people and no cargo space; "Dead
// Rock": room for nothing) and one extra tech area of 5,000 levels, "Deep
// Archives". The colonising empire is a human one without racial traits
// (no storage bonus) whose every other area is at its maximum, so that
// random advances can only go to Deep Archives.

#include "../rules/rules_fixture.h"
#include "../support/sample_states.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::colonytest {

inline constexpr EmpireId kOurs{0};
inline constexpr EmpireId kTheirs{1};

inline PlanetSize roomySize(std::string name, std::int32_t people, std::int32_t cargo) {
    PlanetSize size;
    size.name = std::move(name);
    size.physicalType = "Planet";
    size.stellarSize = "Medium";
    size.maxFacilities = size.maxFacilitiesDomed = 10;
    size.maxPopulation = size.maxPopulationDomed = people;
    size.maxCargoSpaces = size.maxCargoSpacesDomed = cargo;
    return size;
}

// The rules with "Automatic Colonization Population" at `settlers`, one
// set of rules per value.
inline Rules const& colonizeRules(std::int64_t settlers) {
    static std::map<std::int64_t, std::shared_ptr<Rules const>> made;
    std::shared_ptr<Rules const>& rules = made[settlers];
    if (!rules) {
        ruleset::Ruleset set = testing::sampleRuleset();
        set.planetSizes.push_back(roomySize("Narrow Rock", 30, 100));
        set.planetSizes.push_back(roomySize("Bare Rock", 1000, 0));
        set.planetSizes.push_back(roomySize("Dead Rock", 0, 0));
        TechArea archives;
        archives.name = "Deep Archives";
        archives.maximumLevel = 5000;
        archives.levelCost = 100;
        set.techAreas.push_back(archives);
        set.settings.set("Automatic Colonization Population", std::to_string(settlers));
        set.buildNameIndexes();
        rules = testing::makeRules(std::move(set));
    }
    return *rules;
}

class ColonizeFixture : public ::testing::Test {
protected:
    explicit ColonizeFixture(std::int64_t settlers = 0) : rules(colonizeRules(settlers)) {
        testing::SampleSizes sizes;
        sizes.systems = 6;
        sizes.vehicles = 20;
        state = testing::SampleStateBuilder(38).build(rules, sizes);
        state.options.simultaneous = false;
        for (Empire& each : state.empires) each.alive = 1;
        Empire& ours = empire();
        ours.kind = kEmpireHuman;
        ours.race.traits.clear();
        ours.choose_colony_type = 1;
        ours.colony_type_choices.clear();
        ours.interface_settings.auto_claim_colonized = 1;
        ours.claimed_systems.clear();
        ours.experience = 0;
        ours.research.unique_areas.clear();
        ours.research.tech_levels.assign(rules.techAreas.size(), 0);
        for (std::size_t area = 0; area < rules.techAreas.size(); ++area) {
            TechArea const& tech = rules.techAreas[area];
            if (tech.uniqueArea == 0 && tech.name != "Deep Archives") {
                ours.research.tech_levels[area] = tech.maximumLevel;
            }
        }
        shipDesign = ours.designs.front();
    }

    Rules const& rules;
    GameState state;
    TurnContext context{rules, state};
    std::int32_t shipDesign = -1;
    std::size_t nextPlanet = 0;

    Empire& empire(EmpireId id = kOurs) { return state.empires[static_cast<std::size_t>(id.value)]; }

    std::size_t areaNamed(std::string_view name) const {
        for (std::size_t area = 0; area < rules.techAreas.size(); ++area)
            if (rules.techAreas[area].name == name) return area;
        ADD_FAILURE() << "no tech area " << name;
        return 0;
    }

    // The next planet nobody holds, of that size, with these abilities only.
    ObjectId freePlanet(std::string const& size, std::vector<Ability> abilities = {}) {
        for (; nextPlanet < state.galaxy.objects.size(); ++nextPlanet) {
            Object& object = state.galaxy.objects.edit()[nextPlanet];
            if (object.kind != kObjectPlanet || state.colonies[nextPlanet]) continue;
            object.size = size;
            object.abilities = std::move(abilities);
            object.name = "Target " + std::to_string(nextPlanet);
            return ObjectId{static_cast<std::int32_t>(nextPlanet++)};
        }
        ADD_FAILURE() << "the sample game has no free planet left";
        return ObjectId::none();
    }

    // Another planet of the system, made free (its colony, if any, gone)
    // and of room enough; none when the system has no other planet.
    ObjectId otherPlanetIn(SystemId system, ObjectId except) {
        for (Object& object : state.galaxy.objects.edit()) {
            if (object.kind != kObjectPlanet || object.system != system || object.id == except) continue;
            state.colonies[static_cast<std::size_t>(object.id.value)].reset();
            object.size = "Narrow Rock";
            object.abilities.clear();
            return object.id;
        }
        return ObjectId::none();
    }

    std::int32_t unitDesign(std::string_view hullName) {
        auto const hull = std::find_if(rules.vehicleSizes.begin(), rules.vehicleSizes.end(),
                                       [&](Hull const& each) { return each.name == hullName; });
        EXPECT_NE(hull, rules.vehicleSizes.end()) << hullName;
        Design design;
        design.owner = kOurs;
        design.name = std::string(hullName);
        design.hull = static_cast<std::int32_t>(hull - rules.vehicleSizes.begin());
        return state.addDesign(std::move(design));
    }

    VehicleId colonyShip(ObjectId planet, Cargo cargo, EmpireId owner = kOurs) {
        Vehicle vehicle;
        vehicle.owner = owner;
        vehicle.design = owner == kOurs ? shipDesign : empire(owner).designs.front();
        vehicle.name = "Settler";
        vehicle.location = state.findObject(planet)->location();
        vehicle.cargo = std::move(cargo);
        return state.addVehicle(std::move(vehicle)).id;
    }

    static Cargo people(std::int64_t amount, EmpireId race = kOurs) {
        Cargo cargo;
        cargo.population.push_back(PopulationGroup{race, amount});
        return cargo;
    }

    Colony const& colonyOn(ObjectId planet) {
        Colony const* const colony = state.findColony(planet);
        EXPECT_NE(colony, nullptr);
        return *colony;
    }
};

}  // namespace vastrel::game::colonytest
