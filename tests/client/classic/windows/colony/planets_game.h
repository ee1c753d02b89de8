/*
 * Sets up a game state in which sending a colony ship is possible from the first frame, and keeps
 * the ids a test needs to follow it. PlanetsGame does all its work in the constructor: it raises
 * the human's research, picks and reshapes the target planet, then designs and places the ship.
 * recordIndex turns the sample data's names into the indices the state stores. A missing record or
 * a home system without an empty planet throws, so a test stops at setup.
 */
#pragma once
// A small game of the sample data set for the Planets window's tests: the
// human with every colony module researched, the farthest empty planet of
// its home system made a breathable rock planet, and an idle colony ship
// (a Colony Barge with a rock pod and a hold) at its home colony.

#include "client/sample_game.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vastrel::client::classic::testing {

// Index of the first record of that name; throws when none has it, so no invalid index gets into a
// design.
template <typename Records>
[[nodiscard]] std::int32_t recordIndex(Records const& records, std::string_view name) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name) return static_cast<std::int32_t>(i);
    }
    throw std::runtime_error("no record " + std::string(name));
}

struct PlanetsGame {
    explicit PlanetsGame(bool simultaneous) : state(sampleGame({kHuman, kComputer}, simultaneous)) {
        human = firstOfKind(state, kHuman);
        home = firstColonyOf(state, human);
        game::Empire& empire = *state.findEmpire(human);
        empire.research.tech_levels.assign(rules->techAreas.size(), 20);
        game::Location const harbour = state.findObject(home)->location();
        // Starts below zero so that a planet in the home's own sector, at distance 0, still
        // counts; on a tie the first one found stays.
        int farthest = -1;
        for (game::ObjectId const id : state.findSystem(harbour.system)->objects) {
            game::Object const& object = *state.findObject(id);
            if (object.kind != game::kObjectPlanet || state.findColony(id) != nullptr) continue;
            // The larger of the two sector offsets: a planet 2 across and 5 down is 5 away.
            int const away =
                std::max(std::abs(object.sector.x - harbour.sector.x), std::abs(object.sector.y - harbour.sector.y));
            if (away > farthest) {
                farthest = away;
                target = id;
            }
        }
        if (target.isNone()) throw std::runtime_error("no empty planet in the home system");
        game::Object& planet = object(target);
        planet.surface = "Rock";
        planet.atmosphere = empire.race.atmosphere;

        game::Design design;
        design.owner = human;
        design.name = "Settler Barge";
        design.hull = recordIndex(rules->vehicleSizes, "Colony Barge");
        for (std::string_view part :
             {"Command Deck", "Life Support Pod", "Crew Berths", "Ion Drive I", "Colony Pod - Rock", "Cargo Hold"}) {
            design.entries.push_back(game::DesignEntry{recordIndex(rules->components, part), -1});
        }
        game::Vehicle ship;
        ship.owner = human;
        // The design is added first, as the ship refers to it by what addDesign returns.
        ship.design = state.addDesign(design);
        ship.location = harbour;
        ship.supply = 500;
        ship.movement = 1;
        ship.name = "Settler";
        settler = state.addVehicle(ship).id;
    }

    // For changing an object in place; the id's value is used as its position in the galaxy's
    // list, so it must be a valid one.
    [[nodiscard]] game::Object& object(game::ObjectId id) {
        return state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
    }

    std::shared_ptr<game::Rules const> rules = sharedSampleRules();
    game::GameState state;
    game::EmpireId human;
    game::ObjectId home;
    game::ObjectId target;
    game::VehicleId settler;
};

}  // namespace vastrel::client::classic::testing
