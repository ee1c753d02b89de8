/*
 * Builds a complete game in the constructor and offers short helpers to change it and to ask
 * conditions about it. The constructor fills the state from the bottom up, since colonies need
 * planets, vehicles need designs and fleets need vehicles. A check goes from text through
 * condition() to a parsed tree, which holds() evaluates against the context made of the rules,
 * state, facts, log and mark. Tests edit those shared members directly between checks. Many
 * expected figures in the tests are counts of what is set up here, so an added colony, ship or
 * design changes them.
 */
#pragma once
// A small game over the sample data set for condition tests: two empires
// that have met under Non-Aggression, colonies, designs of several types,
// ships, a base, a mothballed ship and two fleets.

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"
#include "learn/action_log.h"
#include "learn/condition_eval.h"
#include "learn/condition_reader.h"
#include "learn/ui_facts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vastrel::learn::test {

class ConditionGame : public ::testing::Test {
protected:
    static constexpr game::EmpireId kUs{0};
    static constexpr game::EmpireId kThem{1};

    ConditionGame() : rules(game::testing::sampleStateRules()) {
        state.turn = 12;
        game::System system;
        system.id = game::SystemId{0};
        system.name = "Home";
        state.galaxy.systems.edit().push_back(system);
        game::System far;
        far.id = game::SystemId{1};
        far.name = "Far";
        state.galaxy.systems.edit().push_back(far);
        // Eight planets leave 4 to 7 without colonies, room for tests that settle more.
        for (int i = 0; i < 8; ++i) {
            game::Object planet;
            planet.kind = game::kObjectPlanet;
            planet.sector = game::Sector{static_cast<std::uint8_t>(i), 2};
            planet.name = "Planet " + std::to_string(i);
            state.addObject(planet, game::SystemId{0});
        }
        for (game::EmpireId const id : {kUs, kThem}) {
            game::Empire empire;
            empire.id = id;
            empire.name = id == kUs ? "Us" : "Them";
            // Relations are indexed by the id of the other empire, so both lists need two entries
            // before setTreaty and the contact lines write to them.
            empire.relations.resize(2);
            empire.research.tech_levels.assign(rules->techAreas.size(), 1);
            state.empires.push_back(empire);
        }
        // colony() writes into the colony list by planet index without growing it, so the list has
        // to cover the planets first.
        state.growObjectLists();
        setTreaty(game::Treaty::NonAggression);
        us().relations[1].contact = 1;
        state.empires[1].relations[0].contact = 1;
        us().stored = game::Resources{500, 0, 40};
        us().research.queue.resize(2);
        // One entry for each system: Home is explored, Far is not.
        us().knowledge.systems_explored = {1, 0};

        colony(0, kUs, 100);
        colony(1, kUs, 200).queue.items.resize(2);
        colony(2, kUs, 300);
        colony(3, kThem, 50);

        raider = design(kUs, "Raider", "Attack Ship", game::VehicleType::Ship);
        iceberg = design(kUs, "Iceberg", "Colony (Ice)", game::VehicleType::Ship);
        fort = design(kUs, "Fort", "Defense Base", game::VehicleType::Base);
        design(kUs, "Old Raider", "Attack Ship", game::VehicleType::Ship, true);
        design(kThem, "Their Raider", "Attack Ship", game::VehicleType::Ship);

        raiderOne = vehicle(kUs, raider).id;
        raiderTwo = vehicle(kUs, raider).id;
        settler = vehicle(kUs, iceberg).id;
        base = vehicle(kUs, fort).id;
        // This raider is in no fleet and is there to be left out of the ship count.
        vehicle(kUs, raider).status = game::kVehicleMothballed;
        // Design 4 is the fifth one added, "Their Raider". A design inserted before it would shift
        // this number.
        vehicle(kThem, 4);
        fleet(kUs, {raiderOne, raiderTwo});
        fleet(kUs, {settler});
    }

    game::Empire& us() { return state.empires[0]; }

    // The treaty is written on both sides, because each empire keeps its own view of the other.
    void setTreaty(game::Treaty treaty) {
        state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(treaty);
        state.empires[1].relations[0].treaty = static_cast<std::uint8_t>(treaty);
    }

    // Replaces whatever colony the planet had and returns the stored one, so a caller can go on to
    // change it, as the constructor does with the build queue.
    game::Colony& colony(std::size_t planet, game::EmpireId owner, std::int64_t people) {
        game::Colony colony;
        colony.owner = owner;
        colony.population.push_back(game::PopulationGroup{owner, people});
        state.colonies[planet] = colony;
        return *state.colonies[planet];
    }

    std::int32_t hullOf(game::VehicleType type) const {
        for (std::size_t i = 0; i < rules->vehicleSizes.size(); ++i) {
            if (rules->vehicleSizes[i].vehicleType == type) return static_cast<std::int32_t>(i);
        }
        // The failure is recorded without leaving the test, since the fatal gtest macros cannot be
        // used in a function that returns a value. Hull 0 lets the setup go on.
        ADD_FAILURE() << "the sample data set has no hull of that type";
        return 0;
    }

    std::int32_t design(game::EmpireId owner, std::string name, std::string type, game::VehicleType hull,
                        bool obsolete = false) {
        game::Design design;
        design.owner = owner;
        design.name = std::move(name);
        design.design_type = std::move(type);
        design.hull = hullOf(hull);
        design.obsolete = obsolete ? 1 : 0;
        return state.addDesign(design);
    }

    game::Vehicle& vehicle(game::EmpireId owner, std::int32_t design) {
        game::Vehicle vehicle;
        vehicle.owner = owner;
        vehicle.design = design;
        // Vehicles all start at 3,3 in Home; the route test depends on a base standing there.
        vehicle.location = game::Location{game::SystemId{0}, game::Sector{3, 3}};
        return state.addVehicle(vehicle);
    }

    void fleet(game::EmpireId owner, std::vector<game::VehicleId> members) {
        game::Fleet fleet;
        fleet.owner = owner;
        fleet.name = "Fleet";
        game::Fleet& added = state.addFleet(fleet);
        // Members join the stored fleet and not the local one. They must already be in the state,
        // as the lookup is not checked.
        for (game::VehicleId const member : members) added.add(*state.findVehicle(member));
    }

    // Made anew for each check, so edits to the state, facts, log or mark since the last one are
    // seen.
    ConditionContext context(game::EmpireId empire = kUs) const {
        return ConditionContext{*rules, state, empire, facts, log, mark};
    }

    // The condition of a text, which must read.
    static Condition condition(std::string_view text) {
        std::vector<Problem> problems;
        std::optional<Condition> read = parseConditionText(text, "test", 1, problems);
        EXPECT_TRUE(read.has_value()) << text << (problems.empty() ? "" : ": " + problems[0].message);
        // A text that does not read gives an All without children, which holds. The failure
        // recorded above is then the only sign, as a check for true would still pass.
        return read.value_or(Condition{});
    }

    bool holds(std::string_view text, game::EmpireId empire = kUs) const {
        return condition(text).holds(context(empire));
    }

    std::shared_ptr<game::Rules const> rules;
    game::GameState state;
    UiFacts facts;
    ActionLog log;
    Mark mark;
    std::int32_t raider = -1;
    std::int32_t iceberg = -1;
    std::int32_t fort = -1;
    game::VehicleId raiderOne;
    game::VehicleId raiderTwo;
    game::VehicleId settler;
    game::VehicleId base;
};

}  // namespace vastrel::learn::test
